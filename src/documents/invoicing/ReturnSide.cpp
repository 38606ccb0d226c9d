/*
 * Holds the fixed settings of the two kinds of return and finds the one that fits an invoice or
 * bill type.
 */
#include "documents/invoicing/ReturnSide.h"

const ReturnSide& ReturnSide::saleReturn()
{
    // The values are given by position, so they must follow the order of the fields in the struct;
    // neighbouring numbers swapped by mistake would still compile. The object is built on the
    // first call and lives until the program ends, so references and pointers to it stay valid.
    static const ReturnSide side{true,
                                 35,
                                 {31, 32},
                                 120,
                                 400,
                                 QStringLiteral("40001002"),
                                 QStringLiteral("StockIn"),
                                 QStringLiteral("AgingDr"),
                                 12001001,
                                 60001001,
                                 QStringLiteral("Carriage & Freight Outwards"),
                                 98,
                                 100};
    return side;
}

const ReturnSide& ReturnSide::purchaseReturn()
{
    static const ReturnSide side{false,
                                 25,
                                 {21, 22},
                                 210,
                                 500,
                                 QStringLiteral("50001003"),
                                 QStringLiteral("StockOut"),
                                 QStringLiteral("AgingCr"),
                                 21001001,
                                 50001004,
                                 QStringLiteral("Carriage & Freight Inwards"),
                                 60,
                                 62};
    return side;
}

const ReturnSide* ReturnSide::naming(int tranType)
{
    // Types 31 and 32 give the sale side, 21 and 22 the purchase side; a return's own type, such
    // as 35, gives nullptr. No type is in both lists, so the order of the search does not matter.
    for (const ReturnSide* side : {&saleReturn(), &purchaseReturn()})
        if (side->returnedTypes.contains(tranType))
            return side;
    return nullptr;
}
