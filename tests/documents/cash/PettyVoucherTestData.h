/*
 * Gives the petty voucher tests their shared account codes, the chart rows behind them and a short
 * way to build a voucher line.
 */
#pragma once

#include "data/Database.h"
#include "documents/cash/PettyVoucher.h"

// The accounts the petty voucher tests post to, beside the built-in Cash in Hand (10001001).
namespace PettyVoucherTestData {

inline constexpr qint64 Cash = 10001001;
inline constexpr qint64 Bank = 11001001;
inline constexpr qint64 Rent = 60001009;
inline constexpr qint64 Fuel = 60001010;
inline constexpr qint64 Scrap = 40001009;

inline void addAccounts(const Database& db)
{
    // The level columns repeat the leading digits of the code: 11001001 has 110 and 11001. Keep
    // them in step when adding an account.
    db.exec("INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES "
            "(11001001, 'City Bank', 110, 11001), (60001009, 'Rent', 600, 60001), "
            "(60001010, 'Fuel', 600, 60001), (40001009, 'Scrap Sales', 400, 40001)");
}

inline PettyVoucher::Line line(qint64 acc, const QString& name, const QVariant& amount,
                               const QVariant& desc = QVariant())
{
    return PettyVoucher::Line{0, acc, name, desc, amount};
}

} // namespace PettyVoucherTestData
