-- Kept open items: per open invoice (OpenItemsDr, from AgingDr) or bill (OpenItemsCr, from AgingCr)
-- of a year, on the key the rows match on, the sums of its rows whose writing document is not
-- cancelled: what was invoiced (TrAmounts) and what settled it, how many rows it has (Entries) and
-- how many of them are the invoice's own (Invoices: types 11, 31, 32 receivable; 11, 21, 22
-- payable) and the first document among those (TranNo): an invoice with one own row is listed from
-- here alone. Rows with any part of the key missing match nothing and are not kept; a bill's missing
-- vendor number is kept as ''. Triggers made by the program with these tables (data/KeptOpenItems)
-- keep them in the same statement as the rows, whoever writes; the rows stay the truth and the
-- program checks and rebuilds these from them. A group whose rows have all gone keeps exact zeros.
-- The open ones of a party lie in the partial index: a list of open invoices reads only those. The
-- open ones of the year in date order, with what an aging lists of them, lie in a second one.
-- Every invoice of the year in date and number order, settled ones too, lies in a third one: the
-- activity reports read it a page at a time.
-- DueDate is that of the document TranNo names, so that an invoice's age needs no look-up.
CREATE TABLE OpenItemsDr (
    FYID INTEGER NOT NULL,
    PartyCode INTEGER NOT NULL,
    DocNo INTEGER NOT NULL,
    TranDate TEXT NOT NULL,
    TrAmounts REAL NOT NULL DEFAULT 0,
    Returns REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    WHTaxs REAL NOT NULL DEFAULT 0,
    AdvAdjs REAL NOT NULL DEFAULT 0,
    Discounts REAL NOT NULL DEFAULT 0,
    TotPayments REAL NOT NULL DEFAULT 0,
    Entries INTEGER NOT NULL DEFAULT 0,
    Invoices INTEGER NOT NULL DEFAULT 0,
    TranNo INTEGER,
    DueDate TEXT,
    PRIMARY KEY (FYID, PartyCode, DocNo, TranDate)
) WITHOUT ROWID;
CREATE INDEX ixOpenItemsDrOpen ON OpenItemsDr (FYID, PartyCode)
    WHERE Invoices > 0 AND ROUND(TrAmounts - TotPayments, 2) > 0;
CREATE INDEX ixOpenItemsDrDated ON OpenItemsDr (FYID, TranDate, DocNo, TranNo, Invoices, TrAmounts, TotPayments)
    WHERE Invoices > 0 AND ROUND(TrAmounts - TotPayments, 2) > 0;
CREATE INDEX ixOpenItemsDrSeveral ON OpenItemsDr (FYID)
    WHERE Invoices > 1 AND ROUND(TrAmounts - TotPayments, 2) > 0;
CREATE INDEX ixOpenItemsDrYearDate ON OpenItemsDr (FYID, TranDate, DocNo, PartyCode);

CREATE TABLE OpenItemsCr (
    FYID INTEGER NOT NULL,
    PartyCode INTEGER NOT NULL,
    DocNo INTEGER NOT NULL,
    VendorInvNo TEXT NOT NULL,
    TranDate TEXT NOT NULL,
    TrAmounts REAL NOT NULL DEFAULT 0,
    Returns REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    WHTaxs REAL NOT NULL DEFAULT 0,
    AdvAdjs REAL NOT NULL DEFAULT 0,
    Discounts REAL NOT NULL DEFAULT 0,
    TotPayments REAL NOT NULL DEFAULT 0,
    Entries INTEGER NOT NULL DEFAULT 0,
    Invoices INTEGER NOT NULL DEFAULT 0,
    TranNo INTEGER,
    DueDate TEXT,
    PRIMARY KEY (FYID, PartyCode, DocNo, VendorInvNo, TranDate)
) WITHOUT ROWID;
CREATE INDEX ixOpenItemsCrOpen ON OpenItemsCr (FYID, PartyCode)
    WHERE Invoices > 0 AND ROUND(TrAmounts - TotPayments, 2) > 0;
CREATE INDEX ixOpenItemsCrDated ON OpenItemsCr (FYID, TranDate, VendorInvNo, TranNo, Invoices, TrAmounts, TotPayments)
    WHERE Invoices > 0 AND ROUND(TrAmounts - TotPayments, 2) > 0;
CREATE INDEX ixOpenItemsCrSeveral ON OpenItemsCr (FYID)
    WHERE Invoices > 1 AND ROUND(TrAmounts - TotPayments, 2) > 0;
CREATE INDEX ixOpenItemsCrYearDate ON OpenItemsCr (FYID, TranDate, VendorInvNo, DocNo, PartyCode);

-- The open items with one own row of a year per due date ('' for none): how many, and their
-- balances in cents, each rounded as an aging rounds it, so that the aging's totals are summed
-- over a few hundred due dates instead of every open item. Items with several own rows are aged
-- through each of them and are read on their own (ixOpenItems..Several). Kept by triggers on
-- the open items; a due date whose items have all gone keeps zeros.
CREATE TABLE OpenItemsDueDr (
    FYID INTEGER NOT NULL,
    DueDate TEXT NOT NULL,
    Items INTEGER NOT NULL DEFAULT 0,
    Cents INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (FYID, DueDate)
) WITHOUT ROWID;

CREATE TABLE OpenItemsDueCr (
    FYID INTEGER NOT NULL,
    DueDate TEXT NOT NULL,
    Items INTEGER NOT NULL DEFAULT 0,
    Cents INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (FYID, DueDate)
) WITHOUT ROWID;

-- The kept open items of a year summed per party: over every one (Entries: the rows behind
-- them) and, prefixed L, over those listed as invoices (Listed: how many have an own row), so
-- that a party's or the whole year's realisation is read from a row per party instead of every
-- invoice. Kept by triggers on the open items; a party whose items have all gone keeps zeros.
CREATE TABLE OpenItemsPartyDr (
    FYID INTEGER NOT NULL,
    PartyCode INTEGER NOT NULL,
    TrAmounts REAL NOT NULL DEFAULT 0,
    Returns REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    WHTaxs REAL NOT NULL DEFAULT 0,
    AdvAdjs REAL NOT NULL DEFAULT 0,
    Discounts REAL NOT NULL DEFAULT 0,
    TotPayments REAL NOT NULL DEFAULT 0,
    Entries INTEGER NOT NULL DEFAULT 0,
    LTrAmounts REAL NOT NULL DEFAULT 0,
    LReturns REAL NOT NULL DEFAULT 0,
    LPayments REAL NOT NULL DEFAULT 0,
    LWHTaxs REAL NOT NULL DEFAULT 0,
    LAdvAdjs REAL NOT NULL DEFAULT 0,
    LDiscounts REAL NOT NULL DEFAULT 0,
    LTotPayments REAL NOT NULL DEFAULT 0,
    Listed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (FYID, PartyCode)
) WITHOUT ROWID;

CREATE TABLE OpenItemsPartyCr (
    FYID INTEGER NOT NULL,
    PartyCode INTEGER NOT NULL,
    TrAmounts REAL NOT NULL DEFAULT 0,
    Returns REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    WHTaxs REAL NOT NULL DEFAULT 0,
    AdvAdjs REAL NOT NULL DEFAULT 0,
    Discounts REAL NOT NULL DEFAULT 0,
    TotPayments REAL NOT NULL DEFAULT 0,
    Entries INTEGER NOT NULL DEFAULT 0,
    LTrAmounts REAL NOT NULL DEFAULT 0,
    LReturns REAL NOT NULL DEFAULT 0,
    LPayments REAL NOT NULL DEFAULT 0,
    LWHTaxs REAL NOT NULL DEFAULT 0,
    LAdvAdjs REAL NOT NULL DEFAULT 0,
    LDiscounts REAL NOT NULL DEFAULT 0,
    LTotPayments REAL NOT NULL DEFAULT 0,
    Listed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (FYID, PartyCode)
) WITHOUT ROWID;

-- The bills' rows of a year summed per vendor and per employee of the document that wrote them
-- (EmpID -1 for a document without one), rows of cancelled documents left out: a vendor's
-- realisation per employee from a row or two instead of the year's rows. Kept by triggers on
-- AgingCr and on the documents (their employee, number and cancel mark).
CREATE TABLE OpenItemsEmpCr (
    FYID INTEGER NOT NULL,
    PartyCode INTEGER NOT NULL,
    EmpID INTEGER NOT NULL,
    TrAmounts REAL NOT NULL DEFAULT 0,
    Returns REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    WHTaxs REAL NOT NULL DEFAULT 0,
    AdvAdjs REAL NOT NULL DEFAULT 0,
    Discounts REAL NOT NULL DEFAULT 0,
    TotPayments REAL NOT NULL DEFAULT 0,
    Entries INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (FYID, PartyCode, EmpID)
) WITHOUT ROWID;

-- The rows of a year summed per party and by the row's date (TranDate2): grain 1 its month
-- ("yyyy-MM"), grain 2 its day; payables per employee of the writing document as well (EmpID -1
-- for none). Rows of cancelled documents, and rows without a year, party or date, left out. A
-- party's realisation over a period is read from the months the period covers and the days of
-- the months it cuts, instead of the period's rows. Kept by triggers on the rows and on the
-- documents (their number, cancel mark and, for bills, employee); a period whose rows have all
-- gone keeps exact zeros.
CREATE TABLE OpenItemsPeriodDr (
    FYID INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    PartyCode INTEGER NOT NULL,
    TrAmounts REAL NOT NULL DEFAULT 0,
    Returns REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    WHTaxs REAL NOT NULL DEFAULT 0,
    AdvAdjs REAL NOT NULL DEFAULT 0,
    Discounts REAL NOT NULL DEFAULT 0,
    TotPayments REAL NOT NULL DEFAULT 0,
    Entries INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, "Period", PartyCode)
) WITHOUT ROWID;

CREATE TABLE OpenItemsPeriodCr (
    FYID INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    PartyCode INTEGER NOT NULL,
    EmpID INTEGER NOT NULL,
    TrAmounts REAL NOT NULL DEFAULT 0,
    Returns REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    WHTaxs REAL NOT NULL DEFAULT 0,
    AdvAdjs REAL NOT NULL DEFAULT 0,
    Discounts REAL NOT NULL DEFAULT 0,
    TotPayments REAL NOT NULL DEFAULT 0,
    Entries INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, "Period", PartyCode, EmpID)
) WITHOUT ROWID;
