/*
 * Gives a sheet its rows through a pull function that returns false once the lines run out.
 */
#include "reports/common/LedgerSheet.h"

#include <memory>

namespace LedgerSheet {

void rows(XlsxExport& sheet, QVariantList broughtForward, std::function<bool(QVariantList&)> read,
          QList<int> fields, qint64 lines)
{
    // The flag is shared because a std::function can be copied: all copies then agree on whether
    // the brought-forward row has been given.
    auto first = std::make_shared<bool>(true);
    sheet.source = [first, broughtForward = std::move(broughtForward), read = std::move(read),
                    fields = std::move(fields)](QVariantList& row) {
        if (*first) {
            *first = false;
            row = broughtForward;
            return true;
        }
        QVariantList line;
        if (!read(line))
            return false;
        row.clear();
        for (const int f : fields)
            row << line.value(f);
        return true;
    };
    // One more than the lines, for the brought-forward row.
    sheet.sourceRows = lines + 1;
}

} // namespace LedgerSheet
