/*
 * Exercises ReportWindow through three small reports derived from it. A button press goes through
 * the report's checks, then run(), and only after a run that succeeded to print() or
 * exportSheet(). ProbeReport records these steps, GridReport shows how column widths follow the
 * window's size, and LinesReport makes a paged grid fail while it reads lines again. Messages are
 * caught by a MsgRecorder, and events are processed by hand wherever layout or a delayed message
 * has to settle before it is checked.
 */
#include "reports/common/ReportWindow.h"

#include "data/Database.h"
#include "reports/common/PagedRowsModel.h"
#include "shell/AppContext.h"
#include "support/ColumnWidths.h"
#include "support/MsgRecorder.h"
#include "ui/RecordsetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A report whose checks and run are set by the test; it records what ran and with what.
class ProbeReport : public ReportWindow
{
public:
    explicit ProbeReport(AppContext& ctx)
        : ReportWindow(ctx, "Probe", "Probe Report", DisplayButton | PrintButton | ExcelButton)
    {
        code = new QLineEdit(this);
        code->setObjectName("CodeTxt");
        filters()->addWidget(code, 0, 0);
        from = new QDateEdit(this);
        to = new QDateEdit(this);
        period = addOption("DateOpt", "Period From", {from, to});
        filters()->addWidget(period, 0, 1);
    }

    // A condition is true when the input is acceptable. An empty code stops at the first check,
    // "bad" passes that one and stops at the second, and "110" passes both. The last member is the
    // widget that gets the focus. The action is ignored, so all three buttons face the same
    // checks.
    QList<Check> checks(Action) const override
    {
        return {
            {[this] { return !code->text().isEmpty(); }, "Select Account", "Select a valid account.", code},
            {[this] { return code->text() != "bad"; }, "Wrong Code", "The code is wrong.", period}};
    }
    void run() override
    {
        // Counted before the possible failure, so a failed run uses up a number too.
        ++runs;
        buttonsDuringRun = button(Action::Display)->isEnabled();
        if (failNext) {
            // Cleared before throwing, so that only one run fails and the next press succeeds.
            failNext = false;
            throw DbError("disk I/O error");
        }
        // Reached only when the run did not fail, so a failed one leaves the earlier figures
        // standing. The run number at the end tells which run they came from: code 110 in run 1
        // gives "1101".
        figures = code->text() + QString::number(runs);
    }
    void print() override { printed << figures; }
    void exportSheet() override { exported << figures; }

    QLineEdit* code;
    QDateEdit* from;
    QDateEdit* to;
    QCheckBox* period;
    int runs = 0;
    bool failNext = false;
    // Starts as true, so a false value can only have been recorded by a run.
    bool buttonsDuringRun = true;
    QString figures;
    QStringList printed, exported;
};

TEST(ReportWindowTest, ChecksRunInOrderAndTheFirstFailingOneStopsTheButton)
{
    AppContext ctx;
    const struct
    {
        const char* code;
        const char* title; // the message told, none when the checks pass
        const char* focus;
    } cases[] = {
        {"", "Select Account", "CodeTxt"}, // both fail: only the first is told
        {"bad", "Wrong Code", "DateOpt"},
        {"110", nullptr, nullptr},
    };
    for (const char* bttn : {"ViewBttn", "PrintBttn", "ExcelBttn"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(bttn) + " with " + c.code);
            MsgRecorder msgs;
            // A new window for each case keeps the run count and the recorded prints from carrying
            // over.
            ProbeReport w(ctx);
            w.show();
            // QApplication::focusWidget() reports a widget only in the active window, and the
            // focus check below depends on it.
            QApplication::setActiveWindow(&w);
            w.code->setText(c.code);
            QTest::mouseClick(w.findChild<QPushButton*>(bttn), Qt::LeftButton);
            if (c.title) {
                EXPECT_EQ(msgs.titles(), QStringList{c.title});
                EXPECT_EQ(w.runs, 0);
                EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                          QString(c.focus));
            } else {
                EXPECT_TRUE(msgs.calls().isEmpty());
                EXPECT_EQ(w.runs, 1);
            }
            // Holds for passing and failing input alike: nothing is printed or exported except by
            // the button meant for it.
            EXPECT_TRUE(w.printed.isEmpty() || QString(bttn) == "PrintBttn");
            EXPECT_TRUE(w.exported.isEmpty() || QString(bttn) == "ExcelBttn");
        }
    }
}

TEST(ReportWindowTest, AFailedRunIsToldThePrintWaitsAndTheButtonsComeBack)
{
    AppContext ctx;
    MsgRecorder msgs;
    ProbeReport w(ctx);
    w.show();
    w.code->setText("110");
    auto* print = w.findChild<QPushButton*>("PrintBttn");
    QTest::mouseClick(w.findChild<QPushButton*>("ViewBttn"), Qt::LeftButton);
    ASSERT_EQ(w.figures, "1101");
    EXPECT_FALSE(w.buttonsDuringRun) << "the buttons are off while the report runs";

    w.code->setText("120");
    w.failNext = true;
    // The print button makes its own run first. That is run 2, which fails, while "1101" from run
    // 1 is still in figures and would be recorded if print() were called regardless.
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Probe Report");
    EXPECT_EQ(msgs.calls()[0].text, "disk I/O error");
    EXPECT_TRUE(w.printed.isEmpty()) << "the earlier run's figures are never printed";
    EXPECT_FALSE(w.isBusy());
    for (const char* b : {"ViewBttn", "PrintBttn", "ExcelBttn"})
        EXPECT_TRUE(w.findChild<QPushButton*>(b)->isEnabled()) << b;
    // No override cursor may be left on the application's stack after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QTest::mouseClick(print, Qt::LeftButton);
    // The code is 120 and this is the third run, counting the failed one, hence "1203".
    EXPECT_EQ(w.printed, QStringList{"1203"}) << "the print follows its own run";
}

TEST(ReportWindowTest, AnOptionEnablesItsPickers)
{
    AppContext ctx;
    ProbeReport w(ctx);
    w.show();
    EXPECT_FALSE(w.from->isEnabled());
    EXPECT_FALSE(w.to->isEnabled());
    // Aimed near the left edge, where the box itself is drawn, because the layout may make the
    // widget wider than its clickable part.
    QTest::mouseClick(w.period, Qt::LeftButton, {}, QPoint(5, w.period->height() / 2));
    EXPECT_TRUE(w.from->isEnabled());
    EXPECT_TRUE(w.to->isEnabled());
    QTest::mouseClick(w.period, Qt::LeftButton, {}, QPoint(5, w.period->height() / 2));
    EXPECT_FALSE(w.from->isEnabled());
}

// A report whose grid shows the rows given to its run.
class GridReport : public ReportWindow
{
public:
    explicit GridReport(AppContext& ctx) : ReportWindow(ctx, "Grid", "Grid Report", DisplayButton)
    {
        model = new RecordsetModel({{"  Account Code", "AccCode"},
                                    {"Account Name", "AccName"},
                                    {"   Opening Balance", "OBalance", "0.00;(0.00)", Qt::AlignRight},
                                    {" Status", "OStatus"}},
                                   this);
        // The last argument is the column that takes the spare width and gives way first, here the
        // account name.
        grid = makeGrid("DetailGrid", model, 1);
        body()->addWidget(grid, 1);
    }
    void run() override { model->setRows(rows); }

    RecordsetModel* model;
    QTableView* grid;
    Recordset rows;
};

// After a run every column shows its heading and texts whole while the grid has width to spare,
// and the name column takes the spare; with too little room only the name is cut.
TEST(ReportWindowTest, GridColumnsFitTheirTextsAndTheNameTakesTheSpareWidth)
{
    AppContext ctx;
    GridReport report(ctx);
    report.rows = Recordset({"AccCode", "AccName", "OBalance", "OStatus"},
                            {{30001001, "Owner's Capital Account of the Proprietor", 1234567.5, "Credit"},
                             {10001001, "Cash in Hand", 0.0, "Debit"}});
    report.resize(1000, 400);
    report.show();
    ASSERT_TRUE(report.display());
    // The resize and the new rows take effect on the column widths through the event loop, so
    // measuring waits for it.
    QCoreApplication::processEvents();
    QTableView* grid = report.grid;
    const int room = grid->viewport()->width();
    auto everyTextWhole = [grid](const QList<int>& columns) {
        for (const int c : columns) {
            SCOPED_TRACE(c);
            EXPECT_GE(grid->columnWidth(c), textWidthNeeded(grid, c));
        }
    };
    everyTextWhole({0, 1, 2, 3});
    EXPECT_EQ(shownColumnsWidth(grid), room) << "the name column takes the spare width";
    EXPECT_GT(grid->columnWidth(1), textWidthNeeded(grid, 1));

    // Narrower than the texts: the name gives way, the figures stay whole.
    report.resize(textWidthNeeded(grid, 0) + textWidthNeeded(grid, 2) + textWidthNeeded(grid, 3) + 200, 400);
    // The window now has 200 pixels beyond what the three other columns need, and its margins come
    // out of that too, which leaves less than the long account name requires.
    QCoreApplication::processEvents();
    everyTextWhole({0, 2, 3});
    EXPECT_LT(grid->columnWidth(1), textWidthNeeded(grid, 1));
    // The columns still add up to the viewport exactly, so shrinking the name leaves neither a gap
    // nor a need to scroll sideways.
    EXPECT_EQ(shownColumnsWidth(grid), grid->viewport()->width());

    // Wide again: nothing cut.
    report.resize(1000, 400);
    QCoreApplication::processEvents();
    everyTextWhole({0, 1, 2, 3});
    EXPECT_EQ(shownColumnsWidth(grid), grid->viewport()->width());
}

// A report of numbered lines in a paged grid, whose reads fail when the test says so.
class LinesReport : public ReportWindow
{
public:
    explicit LinesReport(AppContext& ctx) : ReportWindow(ctx, "Lines", "Lines Report", DisplayButton)
    {
        // Pages of 20 rows make 3000 lines far more than the model keeps, so the top ones are let
        // go during the scroll down.
        model = new PagedRowsModel(
            {{"No.", "n", "", Qt::AlignLeft}, {"Amount", "amount", "0.00", Qt::AlignRight}}, 20, this);
        grid = makeGrid("LinesGrid", model);
        body()->addWidget(grid);
    }
    void run() override
    {
        PagedRowsModel::Source s;
        s.fields = {"n", "amount"};
        s.fetch = [this](const PagedRowsModel::Row* after, int limit) {
            // Looked up at every fetch rather than when the run starts, so the test can make reads
            // fail under a source already in use.
            if (failing)
                throw DbError("disk I/O error");
            QList<PagedRowsModel::Row> page;
            for (int n = after ? after->value(0).toInt() + 1 : 1; n <= 3000 && page.size() < limit; ++n)
                page.append({n, n * 1.5});
            return page;
        };
        model->setSource(s);
    }

    PagedRowsModel* model;
    QTableView* grid;
    bool failing = false;
};

TEST(ReportWindowTest, LinesThatCannotBeReadAgainAreToldOnceAndShowNoFigures)
{
    AppContext ctx;
    MsgRecorder msgs;
    LinesReport w(ctx);
    w.resize(400, 300);
    w.show();
    QTest::mouseClick(w.button(ReportWindow::Action::Display), Qt::LeftButton);
    while (w.model->canFetchMore({})) {
        // Reaching the bottom makes the view ask the model for its next page, so the lines are
        // read the way a user's scrolling reads them.
        w.grid->scrollToBottom();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(w.model->rowCount(), 3000);

    // Back to the top, whose lines were let go long ago, while the book cannot be read.
    w.failing = true;
    w.grid->scrollToTop();
    // Several paints ask for the same unread lines, and processing events between them lets a
    // waiting message out. One message in total shows that later paints do not report the failure
    // again.
    for (int i = 0; i < 3; ++i) {
        w.grid->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(msgs.calls().size(), 1) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(msgs.calls()[0].title, "Lines Report");
    EXPECT_TRUE(msgs.calls()[0].text.endsWith("disk I/O error"));
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(w.model->index(0, c).data().toString(), PagedRowsModel::Unread) << c;

    // Displayed again once the book reads: the lines and their figures are back.
    w.failing = false;
    QTest::mouseClick(w.button(ReportWindow::Action::Display), Qt::LeftButton);
    EXPECT_EQ(w.model->index(0, 1).data().toString(), "1.50");
    EXPECT_EQ(msgs.calls().size(), 1);
}

} // namespace
