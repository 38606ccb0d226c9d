/*
 * Keeps the rows of a document as values and gives the view formatted text for display and full
 * text for editing. Text from an editor is not stored by setData; it goes to the commit callback,
 * which writes accepted values through setCell, and that notifies the view. Rows are built from
 * blankLine(), so each has one cell per column, which the cell access relies on. clear() and
 * load() set the number of rows, and removeRow() keeps it.
 */
#include "documents/common/LineModel.h"

#include "data/Recordset.h"
#include "money/Amount.h"
#include "print/Format.h"

LineModel::LineModel(LineColumns columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
    // The first item code column wins; without one the index stays 0.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).kind == LineColumn::Kind::ItemCode) {
            m_codeColumn = c;
            break;
        }
    }
}

LineModel::Line LineModel::blankLine() const
{
    Line line;
    line.cells.resize(m_columns.size());
    return line;
}

void LineModel::clear(int rows)
{
    beginResetModel();
    m_rows = QVector<Line>(rows, blankLine());
    endResetModel();
}

void LineModel::load(const Recordset& lines, const QString& idField, int padTo)
{
    QVector<int> sources;
    // Field positions are looked up once, before the rows are read. A negative position means the
    // recordset lacks the field, and that column's cells stay null.
    for (const LineColumn& c : m_columns)
        sources << lines.columnIndex(c.field);
    const int idSource = lines.columnIndex(idField);

    beginResetModel();
    m_rows.clear();
    for (int r = 0; r < lines.recordCount(); ++r) {
        Line line = blankLine();
        for (int c = 0; c < m_columns.size(); ++c)
            if (sources.at(c) >= 0)
                line.cells[c] = lines.value(r, sources.at(c));
        if (idSource >= 0)
            line.id = lines.value(r, idSource).toLongLong();
        m_rows << line;
    }
    // Padding only adds rows: with padTo 10, three stored lines get seven blank ones, while twelve
    // stay twelve.
    while (m_rows.size() < padTo)
        m_rows << blankLine();
    endResetModel();
}

QVariant LineModel::cell(int row, int column) const
{
    // A position outside the grid reads as an empty cell, so callers need not check a row or
    // column of -1 first.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).cells.at(column);
}

void LineModel::setCell(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return;
    // No rule or commit is asked here, so code can also fill columns that cannot be typed into,
    // such as computed ones.
    m_rows[row].cells[column] = value;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

double LineModel::number(int row, int column) const
{
    return Amount::value(cell(row, column));
}

qint64 LineModel::rowId(int row) const
{
    // A row outside the grid gives 0, the same as a line not yet stored.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : 0;
}

void LineModel::setRowId(int row, qint64 id)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].id = id;
}

bool LineModel::isBlank(int row) const
{
    // The code cell alone is enough; the marking columns are searched only when it is empty.
    if (!cell(row, m_codeColumn).toString().isEmpty())
        return false;
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).marksLine && !cell(row, c).toString().isEmpty())
            return false;
    return true;
}

QVector<LineModel::Line> LineModel::lines() const
{
    QVector<Line> out;
    // Blank rows between lines are skipped, so a position in the result need not be the grid row:
    // with rows 0 and 2 filled, the second line comes from row 2.
    for (int r = 0; r < m_rows.size(); ++r)
        if (!isBlank(r))
            out << m_rows.at(r);
    return out;
}

void LineModel::removeRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // Qt needs the removal and the insertion announced separately, each around its own change. The
    // size is read after the removal: of ten rows nine are left, so the blank one is inserted at
    // index 9.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows << blankLine();
    endInsertRows();
}

QString LineModel::editText(int row, int column) const
{
    return Format::value(cell(row, column));
}

int LineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const LineColumn& column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return Format::value(cell(index.row(), index.column()), column.format);
    case Qt::EditRole:
        return editText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    default:
        return {};
    }
}

bool LineModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString typed = value.toString();
    // Opening a cell and leaving it unchanged therefore runs no look-up, rule, rounding or
    // after-update step.
    if (typed == editText(index.row(), index.column()))
        return true; // nothing changed: nothing to decide
    // Without a callback a changed text is refused.
    return m_commit && m_commit(index, typed);
}

QVariant LineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? m_columns.at(section).caption : QString();
    // Row headers carry no numbers; they serve as a place to click.
    return QString();
}

// Every cell may ask to be edited; the grid decides, so that refusals can say why.
Qt::ItemFlags LineModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
