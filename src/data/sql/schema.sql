-- Tables of the Brevora data file.
--
-- Kinds: auto-numbers are INTEGER PRIMARY KEY AUTOINCREMENT, so a key is never handed out twice
-- (documents find their new TranNo as the largest one); whole numbers INTEGER; amounts, quantities
-- and rates REAL; texts TEXT; dates TEXT 'YYYY-MM-DD' and date-times TEXT 'YYYY-MM-DD HH:MM:SS',
-- so that they sort and compare as text; yes/no INTEGER 1/0.
-- The date checks refuse any other form (a QDateTime bound as is, an empty text) at the door,
-- because a mis-shaped date would silently fall out of every date range.
-- Keyword column names (Desc, Return, Default, Cancel, Name, Type, Short, Status) are quoted.
-- Statements end with ';' at the end of a line.

-- ---------------------------------------------------------------- documents

CREATE TABLE Transactions (
    TranNo INTEGER PRIMARY KEY AUTOINCREMENT,
    DocNo INTEGER,
    TranDate TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    DueDate TEXT CHECK (DueDate IS NULL OR DueDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    Nature TEXT,
    EmpID INTEGER,
    "Desc" TEXT,
    TranType INTEGER,
    D1 TEXT,
    D1Date TEXT,
    D2 TEXT,
    D2Date TEXT,
    partycode INTEGER,
    partycode2 INTEGER,
    text1 TEXT,
    text2 TEXT,
    text3 TEXT,
    text4 TEXT,
    text5 TEXT,
    text6 TEXT,
    text7 TEXT,
    text8 TEXT,
    text9 TEXT,
    text10 TEXT,
    text11 TEXT,
    text12 TEXT,
    Numeric1 REAL,
    Numeric2 REAL,
    Discount REAL,
    Tax1 REAL,
    Tax2 REAL,
    AdditionalTax REAL,
    carriage REAL,
    tramount REAL,
    Received REAL,
    Balance REAL,
    WordsAmt TEXT,
    LocationFrom INTEGER,
    LocationTo INTEGER,
    FYID INTEGER,
    UserAdded INTEGER,
    TimeAdded TEXT CHECK (TimeAdded IS NULL OR TimeAdded GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    UserEdited INTEGER,
    TimeEdited TEXT CHECK (TimeEdited IS NULL OR TimeEdited GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
    "Cancel" INTEGER DEFAULT 0 CHECK ("Cancel" IN (0, 1))
);
-- No two documents of one type and year share a number (NULL numbers do not count).
CREATE UNIQUE INDEX uxTransactionsNumber ON Transactions (FYID, TranType, DocNo);
CREATE INDEX ixTransactionsYearDate ON Transactions (FYID, TranDate);
CREATE INDEX ixTransactionsYearTypeDate ON Transactions (FYID, TranType, TranDate, DocNo);
CREATE INDEX ixTransactionsEmpID ON Transactions (EmpID);
-- A document's due date and cancel mark by its number: the aging looks up a hundred thousand.
CREATE INDEX ixTransactionsDue ON Transactions (TranNo, DueDate, "Cancel");
-- A year's documents in posting order with their date and cancel mark: the running balances
-- read every line of the year through it, in the order the lines lie.
CREATE INDEX ixTransactionsYearLines ON Transactions (FYID, TranNo, TranDate, "Cancel");
-- Cancelled documents by date, few in any book: the journal adds their lines to the kept sums.
CREATE INDEX ixTransactionsCancelled ON Transactions (FYID, TranDate) WHERE "Cancel" = 1;
-- The documents that name an order: a customer's reference (D1), a vendor's order number (D2).
-- The first also finds a party's documents: no index of the party alone, nor of partycode, which
-- nothing looks documents up by (every index is written by each posting).
CREATE INDEX ixTransactionsPartyD1 ON Transactions (partycode2, D1);
CREATE INDEX ixTransactionsPartyD2 ON Transactions (partycode2, D2);
-- The orders (purchase 92, sale 93) alone, holding what the tracking reports and their order
-- lists read, so a year of orders is read from a small index instead of scattered rows.
CREATE INDEX ixTransactionsOrders ON Transactions (FYID, TranType, TranDate, DocNo, text1, D1, partycode2, "Cancel")
    WHERE TranType IN (92, 93);
-- The orders in the tracking reports' order (party name, then reference: the sale order's D1, the
-- purchase order's number as text), so a page of orders is read from where the last one ended.
CREATE INDEX ixTransactionsOrderRuns ON Transactions (FYID, TranType, COALESCE(text1, ''),
    COALESCE(CASE TranType WHEN 93 THEN D1 ELSE CAST(DocNo AS TEXT) END, ''), partycode2, "Cancel")
    WHERE TranType IN (92, 93);

-- The money documents (vendor 28 and petty 29 payments, customer 38 and petty 39 receipts) with
-- what the receipts and payments reports filter and add up, so a period's totals are read from a
-- small index instead of scattered rows.
CREATE INDEX ixTransactionsMoney ON Transactions (FYID, TranType, TranDate, "Cancel", Received, carriage,
    AdditionalTax, Discount, EmpID, partycode)
    WHERE TranType IN (28, 29, 38, 39);

-- Lines hang on their header: deleting a document's header deletes its lines with it.
CREATE TABLE SubTransactions (
    Serial INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    AccCode INTEGER,
    AccName TEXT,
    "Desc" TEXT,
    Debit REAL,
    Credit REAL,
    Balance REAL,
    "Status" TEXT
);
CREATE INDEX ixSubTransactionsTranNo ON SubTransactions (TranNo);
CREATE INDEX ixSubTransactionsAccCode ON SubTransactions (AccCode);

-- Item codes match without regard to case, as codes typed into a grid are looked up.
CREATE TABLE StockFlow (
    FlowId INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    Serial INTEGER,
    ItemCode TEXT COLLATE NOCASE,
    ItemName TEXT,
    Crtn REAL,
    Bonus REAL,
    StockIn REAL,
    StockOut REAL,
    Unit TEXT,
    Rate REAL,
    GrossAmt REAL,
    DiscRate REAL,
    DiscAmt REAL,
    ItemValue REAL,
    SchemeQty REAL,
    FOC REAL,
    Packing TEXT,
    LocationID INTEGER,
    Balance REAL
);
CREATE INDEX ixStockFlowTranNo ON StockFlow (TranNo);
CREATE INDEX ixStockFlowItemCode ON StockFlow (ItemCode);
-- No index of the location: lines are looked up by document, and stock by location is kept.

CREATE TABLE AgingDr (
    Serial INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    DocNo INTEGER,
    DocNo2 INTEGER,
    TranDate TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    TranDate2 TEXT CHECK (TranDate2 IS NULL OR TranDate2 GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    PartyCode INTEGER,
    TranType INTEGER,
    TrAmount REAL,
    "Return" REAL,
    Payment REAL,
    WHTaxRt REAL,
    WHTax REAL,
    AdvAdj REAL,
    Discount REAL,
    TotPayment REAL,
    FYID INTEGER
);
CREATE INDEX ixAgingDrTranNo ON AgingDr (TranNo);
CREATE INDEX ixAgingDrParty ON AgingDr (PartyCode, DocNo, TranDate);
CREATE INDEX ixAgingDrYear ON AgingDr (FYID);

CREATE TABLE AgingCr (
    Serial INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    DocNo INTEGER,
    DocNo2 INTEGER,
    VendorInvNo TEXT,
    TranDate TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    TranDate2 TEXT CHECK (TranDate2 IS NULL OR TranDate2 GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    PartyCode INTEGER,
    TranType INTEGER,
    TrAmount REAL,
    "Return" REAL,
    Payment REAL,
    WHTaxRt REAL,
    WHTax REAL,
    AdvAdj REAL,
    Discount REAL,
    TotPayment REAL,
    FYID INTEGER
);
CREATE INDEX ixAgingCrTranNo ON AgingCr (TranNo);
CREATE INDEX ixAgingCrParty ON AgingCr (PartyCode, VendorInvNo, TranDate);
CREATE INDEX ixAgingCrDocNo ON AgingCr (PartyCode, DocNo);
CREATE INDEX ixAgingCrYear ON AgingCr (FYID);

CREATE TABLE TranType (
    TranType INTEGER PRIMARY KEY,
    "Name" TEXT,
    "Short" TEXT
);

-- ---------------------------------------------------------------- masters

CREATE TABLE AccLevel1 (
    TypeID INTEGER PRIMARY KEY,
    "Type" TEXT,
    NatureID INTEGER
);
CREATE INDEX ixAccLevel1Nature ON AccLevel1 (NatureID);

CREATE TABLE AccLevel2 (
    Level2ID INTEGER PRIMARY KEY,
    L2AccName TEXT,
    TypeID INTEGER
);
CREATE INDEX ixAccLevel2TypeID ON AccLevel2 (TypeID);

CREATE TABLE AccLevel3 (
    AccCode INTEGER PRIMARY KEY,
    AccName TEXT,
    Level1ID INTEGER,
    Level2ID INTEGER,
    Contact TEXT,
    Address TEXT,
    Branch TEXT,
    AccountTitle TEXT,
    AccountNo TEXT,
    Phone TEXT,
    Mobile TEXT,
    Fax TEXT,
    EMail TEXT,
    Website TEXT,
    SalesTaxRegnNo TEXT,
    NTN TEXT,
    CreditLimit REAL,
    CreditTerms REAL,
    Remarks TEXT,
    "Default" INTEGER DEFAULT 0 CHECK ("Default" IN (0, 1)),
    EmpID INTEGER,
    SectorID INTEGER,
    Region1ID INTEGER,
    Region2ID INTEGER
);
CREATE INDEX ixAccLevel3Level1ID ON AccLevel3 (Level1ID);
CREATE INDEX ixAccLevel3Level2ID ON AccLevel3 (Level2ID);
CREATE INDEX ixAccLevel3EmpID ON AccLevel3 (EmpID);
CREATE INDEX ixAccLevel3SectorID ON AccLevel3 (SectorID);
CREATE INDEX ixAccLevel3Region ON AccLevel3 (Region1ID, Region2ID);

CREATE TABLE Regions1 (
    Region1ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Region1Name TEXT
);

CREATE TABLE Regions2 (
    Region2ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Region2Name TEXT,
    Region1ID INTEGER
);
CREATE INDEX ixRegions2Region1ID ON Regions2 (Region1ID);

CREATE TABLE BizSectors (
    SectorID INTEGER PRIMARY KEY AUTOINCREMENT,
    SectorName TEXT
);

CREATE TABLE Employees (
    EmpID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmpName TEXT,
    FatherName TEXT,
    Address TEXT,
    Telephone TEXT,
    EMail TEXT,
    DateofBirth TEXT CHECK (DateofBirth IS NULL OR DateofBirth GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    NICNo TEXT,
    Department TEXT,
    Designation TEXT,
    Salary TEXT,
    DateJoin TEXT CHECK (DateJoin IS NULL OR DateJoin GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    DateLeft TEXT CHECK (DateLeft IS NULL OR DateLeft GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    Remarks TEXT,
    Reference TEXT,
    "Status" INTEGER DEFAULT 0 CHECK ("Status" IN (0, 1))
);

CREATE TABLE StockLevel1 (
    CatID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    CatName TEXT
);

CREATE TABLE StockLevel2 (
    SubCatID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    SubCatName TEXT,
    CatID TEXT COLLATE NOCASE
);
CREATE INDEX ixStockLevel2CatID ON StockLevel2 (CatID);

CREATE TABLE StockLevel3 (
    ItemCode TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    ItemName TEXT,
    Description TEXT,
    BrandID INTEGER,
    PurchasePrice REAL,
    SellingPrice REAL,
    DiscRateP REAL,
    DiscRateS REAL,
    PromoPPcs REAL,
    PromoPFOC REAL,
    PromoSPcs REAL,
    PromoSFOC REAL,
    Packing TEXT,
    Unit TEXT,
    ReorderLevel REAL,
    valuationCost1 REAL,
    ValuationCost2 REAL,
    ValuationType INTEGER DEFAULT 0 CHECK (ValuationType IN (0, 1)),
    "Status" INTEGER DEFAULT 0 CHECK ("Status" IN (0, 1)),
    CatID TEXT COLLATE NOCASE,
    SubCatID TEXT COLLATE NOCASE
);
CREATE INDEX ixStockLevel3CatID ON StockLevel3 (CatID);
CREATE INDEX ixStockLevel3SubCatID ON StockLevel3 (SubCatID);
CREATE INDEX ixStockLevel3BrandID ON StockLevel3 (BrandID);

CREATE TABLE Brands (
    BrandID INTEGER PRIMARY KEY AUTOINCREMENT,
    BrandName TEXT
);

CREATE TABLE StockLocation (
    LocationID INTEGER PRIMARY KEY,
    LocationName TEXT,
    Description TEXT
);

-- ---------------------------------------------------------------- application and statements

-- Exactly one row; readers take the whole table.
CREATE TABLE businessinfo (
    name TEXT,
    address TEXT,
    telephones TEXT,
    fax TEXT,
    website TEXT,
    email TEXT,
    ntn TEXT,
    SalesTaxReg TEXT,
    description TEXT,
    SIF INTEGER,
    SITM INTEGER,
    POF INTEGER,
    POTM INTEGER,
    DCF INTEGER,
    DCTM INTEGER,
    currencyname TEXT,
    ccode TEXT,
    stocklocationid INTEGER,
    StockMovement INTEGER,
    userid INTEGER,
    FYID INTEGER,
    termspo TEXT
);

-- FYID is a byte: 0 to 255.
CREATE TABLE FinancialYear (
    FYID INTEGER PRIMARY KEY CHECK (FYID BETWEEN 0 AND 255),
    FinancialYearStart TEXT CHECK (FinancialYearStart IS NULL OR FinancialYearStart GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    FinancialYearEnd TEXT CHECK (FinancialYearEnd IS NULL OR FinancialYearEnd GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
    Abbreviation TEXT
);

-- Password holds the marked salted hash, far longer than a typed password.
CREATE TABLE users (
    UserID INTEGER PRIMARY KEY,
    UserName TEXT,
    Password TEXT,
    Notes TEXT
);

CREATE TABLE userrights (
    RightID INTEGER PRIMARY KEY,
    RightType TEXT,
    Operator1 INTEGER DEFAULT 0 CHECK (Operator1 IN (0, 1)),
    Operator2 INTEGER DEFAULT 0 CHECK (Operator2 IN (0, 1)),
    Operator3 INTEGER DEFAULT 0 CHECK (Operator3 IN (0, 1)),
    Operator4 INTEGER DEFAULT 0 CHECK (Operator4 IN (0, 1)),
    Operator5 INTEGER DEFAULT 0 CHECK (Operator5 IN (0, 1)),
    Operator6 INTEGER DEFAULT 0 CHECK (Operator6 IN (0, 1)),
    Operator7 INTEGER DEFAULT 0 CHECK (Operator7 IN (0, 1)),
    Operator8 INTEGER DEFAULT 0 CHECK (Operator8 IN (0, 1)),
    Operator9 INTEGER DEFAULT 0 CHECK (Operator9 IN (0, 1))
);

CREATE TABLE helpindex (
    ID INTEGER PRIMARY KEY,
    Heading TEXT,
    Matter TEXT
);

CREATE TABLE FS (
    FSID INTEGER PRIMARY KEY,
    FSType TEXT
);

CREATE TABLE FSNature (
    NatureID INTEGER PRIMARY KEY,
    FSID INTEGER,
    AccNatureTop TEXT
);

-- Scratch rows of the balance sheet; no key.
CREATE TABLE TempBS (
    TypeID INTEGER,
    NatureID INTEGER,
    "Type" TEXT,
    Balance REAL
);

-- Kept balances: the sums of the ledger lines (AccBalances) and stock lines (StockBalances) of the
-- documents that are not cancelled, per year, code, document type and period, at three grains:
-- 0 the whole year ("Period" ''), 1 a month ('YYYY-MM'), 2 a day ('YYYY-MM-DD'). Triggers on the
-- headers and lines, made by the program with these tables (data/KeptBalances), keep them in the
-- same statement as the rows that change them, whoever writes; the lines stay the truth and the
-- program can check and rebuild these from them. A missing location, account, type or
-- year counts as 0. A row whose lines have all gone keeps exact zeros, not a rounding residue.
-- The rows of one grain and year lie together, each code's within them: whole-year lists and
-- single codes are both read in order. The period indexes hold the rows whole, so that every
-- code's rows of a few months or days are read together without a look-up per row.
CREATE TABLE AccBalances (
    FYID INTEGER NOT NULL,
    AccCode INTEGER NOT NULL,
    TranType INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    Debit REAL NOT NULL DEFAULT 0,
    Credit REAL NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, AccCode, "Period", TranType)
) WITHOUT ROWID;
CREATE INDEX ixAccBalancesByPeriod ON AccBalances (Grain, FYID, "Period", AccCode, TranType, Debit, Credit, Lines);

-- The same sums per main type (AccLevel3.Level1ID as the chart has it now: an account given
-- another type takes its sums with it), for figures over every account of a few types.
CREATE TABLE AccTypeBalances (
    FYID INTEGER NOT NULL,
    Level1ID INTEGER NOT NULL,
    TranType INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    Debit REAL NOT NULL DEFAULT 0,
    Credit REAL NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, Level1ID, "Period", TranType)
) WITHOUT ROWID;
-- Its period index holds only the key: the sums change at every posting, and are read by type.
CREATE INDEX ixAccTypeBalancesByPeriod ON AccTypeBalances (Grain, FYID, "Period");

-- The same sums per account, every document type together, keyed period first as ItemStock is:
-- the balances of many accounts over a span read one dense run of rows per period rather than a
-- row per account, type and day. Like ItemStock it keeps each month's thirds (Grain 3) as well.
CREATE TABLE AccPeriodTotals (
    FYID INTEGER NOT NULL,
    AccCode INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    Debit REAL NOT NULL DEFAULT 0,
    Credit REAL NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, "Period", AccCode)
) WITHOUT ROWID;

CREATE TABLE StockBalances (
    FYID INTEGER NOT NULL,
    ItemCode TEXT NOT NULL COLLATE NOCASE,
    LocationID INTEGER NOT NULL,
    TranType INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    QtyIn REAL NOT NULL DEFAULT 0,
    QtyOut REAL NOT NULL DEFAULT 0,
    ValueIn REAL NOT NULL DEFAULT 0,
    ValueOut REAL NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0,
    InLines INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, ItemCode, "Period", LocationID, TranType)
) WITHOUT ROWID;
-- No period index: stock over a span of every item is read from ItemStock; these rows are read
-- per item and for the whole year.

-- Each item's stock lines, every location together, in the figures the stock rules read (see
-- data/KeptBalances: ItemStockTypes), at the same three grains and a fourth, 3, each month's thirds
-- (days 1 to 10, 11 to 20 and the rest: "Period" 'YYYY-MM-1' to 'YYYY-MM-3'). Keyed period first:
-- stock on a date reads a row per item for each month, third or day it covers, one run of rows per
-- period, and a day's postings write rows that lie together.
CREATE TABLE ItemStock (
    FYID INTEGER NOT NULL,
    ItemCode TEXT NOT NULL COLLATE NOCASE,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    QtyMoving REAL NOT NULL DEFAULT 0,
    QtySold REAL NOT NULL DEFAULT 0,
    QtyDelivered REAL NOT NULL DEFAULT 0,
    QtyOther REAL NOT NULL DEFAULT 0,
    MovingInQty REAL NOT NULL DEFAULT 0,
    BoughtQty REAL NOT NULL DEFAULT 0,
    BoughtValue REAL NOT NULL DEFAULT 0,
    BoughtLines INTEGER NOT NULL DEFAULT 0,
    AddedQty REAL NOT NULL DEFAULT 0,
    AddedValue REAL NOT NULL DEFAULT 0,
    AddedLines INTEGER NOT NULL DEFAULT 0,
    SoldInQty REAL NOT NULL DEFAULT 0,
    SoldInValue REAL NOT NULL DEFAULT 0,
    SoldInLines INTEGER NOT NULL DEFAULT 0,
    DeliveredInQty REAL NOT NULL DEFAULT 0,
    DeliveredInValue REAL NOT NULL DEFAULT 0,
    DeliveredInLines INTEGER NOT NULL DEFAULT 0,
    OtherInQty REAL NOT NULL DEFAULT 0,
    OtherInValue REAL NOT NULL DEFAULT 0,
    OtherInLines INTEGER NOT NULL DEFAULT 0,
    MovingLines INTEGER NOT NULL DEFAULT 0,
    SoldLines INTEGER NOT NULL DEFAULT 0,
    DeliveredLines INTEGER NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, "Period", ItemCode)
) WITHOUT ROWID;

-- Each item's stock at each location in the few figures the inventory balances read: the quantity
-- in less out and the quantity in, apart for the type classes of the item stock (see
-- data/KeptBalances: ItemStockTypes). Keyed location and period first: one location's stock on a
-- date reads a run of rows per period, its items only, where the stock balances would be read item
-- by item through every location and type. The grains are the item stock's.
CREATE TABLE LocationStock (
    FYID INTEGER NOT NULL,
    LocationID INTEGER NOT NULL,
    ItemCode TEXT NOT NULL COLLATE NOCASE,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    QtyMoving REAL NOT NULL DEFAULT 0,
    QtySold REAL NOT NULL DEFAULT 0,
    QtyDelivered REAL NOT NULL DEFAULT 0,
    QtyOther REAL NOT NULL DEFAULT 0,
    MovingInQty REAL NOT NULL DEFAULT 0,
    SoldInQty REAL NOT NULL DEFAULT 0,
    DeliveredInQty REAL NOT NULL DEFAULT 0,
    OtherInQty REAL NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, LocationID, "Period", ItemCode)
) WITHOUT ROWID;

-- Kept beside the balances, by the same means (data/KeptRows): every ledger line of a document
-- that is not cancelled under its account, year and date
-- (AccountLines, Serial its SubTransactions line; a missing account or year counting as 0 and a
-- missing date as ''), so that an account's ledger is read in date and posting order from an
-- index, a page at a time, however many lines its days hold.
CREATE TABLE AccountLines (
    Serial INTEGER PRIMARY KEY,
    AccCode INTEGER NOT NULL,
    FYID INTEGER NOT NULL,
    TranDate TEXT NOT NULL
);
CREATE INDEX ixAccountLines ON AccountLines (AccCode, FYID, TranDate);

-- Every stock line of a document that is not cancelled and whose type can move stock under either
-- stock-movement setting (ItemLines, FlowId its StockFlow line; a missing item, location or year
-- counting as ''/0 and a missing date as ''), with its document's type, party and number. The
-- table is its own index, keyed by item, year and date in writing order: an item's ledger, at
-- every location or at one, is read a page at a time, and its latest sales or purchases (the
-- stock panel) from the newest end, with nothing copied into a second tree that each posting
-- would write too. The line's own key finds a row to drop.
CREATE TABLE ItemLines (
    ItemCode TEXT NOT NULL COLLATE NOCASE,
    FYID INTEGER NOT NULL,
    TranDate TEXT NOT NULL,
    FlowId INTEGER NOT NULL,
    LocationID INTEGER NOT NULL,
    TranType INTEGER NOT NULL,
    PartyCode INTEGER,
    DocNo INTEGER,
    Serial INTEGER,
    PRIMARY KEY (ItemCode, FYID, TranDate, FlowId)
) WITHOUT ROWID;
CREATE UNIQUE INDEX uxItemLinesFlowId ON ItemLines (FlowId);

-- Kept beside the balances, by the same means (data/KeptRows): the items whose stored running
-- stock balances (StockFlow.Balance) may no longer hold, per year (StockRunsStale; a missing item
-- counting as '' and a missing year as 0), marked as their lines and documents change, and the
-- stock-movement setting (InvMove) each year's balances were last written under (StockRunsWritten).
-- A year without a row has every balance to write. Writing is set only inside the rewrite's own
-- transaction, so that the balances it writes mark nothing.
CREATE TABLE StockRunsStale (
    FYID INTEGER NOT NULL,
    ItemCode TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (FYID, ItemCode)
) WITHOUT ROWID;
CREATE TABLE StockRunsWritten (
    FYID INTEGER PRIMARY KEY,
    InvMove TEXT NOT NULL,
    Writing INTEGER NOT NULL DEFAULT 0
);

-- The same for the running balances of the ledger lines (SubTransactions.Balance and "Status"):
-- the accounts whose balances may no longer hold, per year (AccRunsStale; a missing account
-- counting as 0 and a missing year as 0), and the years written (AccRunsWritten).
CREATE TABLE AccRunsStale (
    FYID INTEGER NOT NULL,
    AccCode INTEGER NOT NULL,
    PRIMARY KEY (FYID, AccCode)
) WITHOUT ROWID;
CREATE TABLE AccRunsWritten (
    FYID INTEGER PRIMARY KEY,
    Writing INTEGER NOT NULL DEFAULT 0
);

-- Kept beside the balances, by the same means (data/KeptRows): each day's document totals per
-- type (DayTotals: "Amount" the sum of tramount, a missing year or type counting as 0 and a
-- missing date as '').
CREATE TABLE DayTotals (
    FYID INTEGER NOT NULL,
    TranDate TEXT NOT NULL,
    TranType INTEGER NOT NULL,
    Amount REAL NOT NULL DEFAULT 0,
    Documents INTEGER NOT NULL DEFAULT 0,
    -- The trade summaries' totals: charged (Tax2) and bonus (AdditionalTax) quantities,
    -- carriage and discount.
    Crtn REAL NOT NULL DEFAULT 0,
    Bonus REAL NOT NULL DEFAULT 0,
    Carriage REAL NOT NULL DEFAULT 0,
    Discount REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (FYID, TranDate, TranType)
) WITHOUT ROWID;

-- The sums of each day's stock lines per document type (data/KeptBalances), at the day grain only
-- (Grain 2): a register's totals over any span read a row per day, and a posting writes one row.
CREATE TABLE DayLineTotals (
    FYID INTEGER NOT NULL,
    TranType INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    GrossAmt REAL NOT NULL DEFAULT 0,
    DiscAmt REAL NOT NULL DEFAULT 0,
    ItemValue REAL NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, TranType, "Period")
) WITHOUT ROWID;

-- The sales, purchases and their returns and the sales tax invoices (22, 25, 31, 32, 35) of each
-- party that are not cancelled, summed by year, type, grain (0 the year, 1 a month, 2 a day) and
-- period, per party, employee and the names the documents write (text1, text2, text4, text5; a
-- missing one counting as '', a missing party or employee as 0): the party summaries read a row
-- per party and month, not a year of documents.
CREATE TABLE PartyTotals (
    FYID INTEGER NOT NULL,
    TranType INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    PartyCode INTEGER NOT NULL,
    EmpID INTEGER NOT NULL,
    Text1 TEXT NOT NULL,
    Text2 TEXT NOT NULL,
    Text4 TEXT NOT NULL,
    Text5 TEXT NOT NULL,
    Documents INTEGER NOT NULL DEFAULT 0,
    Amount REAL NOT NULL DEFAULT 0,
    Carriage REAL NOT NULL DEFAULT 0,
    Discount REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (Grain, FYID, TranType, "Period", PartyCode, EmpID, Text1, Text2, Text4, Text5)
) WITHOUT ROWID;

-- The item lines of the sales, purchases, their returns and the sales tax documents (21, 22, 25,
-- 31, 32, 35) that are not cancelled, summed per year, type, grain (0 the year, 1 a month, 2 a
-- day), period and item: the quantities charged and free, moved in and out, the gross amount,
-- the discount and the value, the sum and count of the rates, and the lowest and highest rate
-- (worked out again from the lines when a line that held one goes; the year's from its months).
-- The item summaries read a row per item, and an item's analysis a few rows, not a year of lines.
CREATE TABLE ItemTrade (
    FYID INTEGER NOT NULL,
    TranType INTEGER NOT NULL,
    Grain INTEGER NOT NULL,
    "Period" TEXT NOT NULL,
    ItemCode TEXT NOT NULL COLLATE NOCASE,
    Lines INTEGER NOT NULL DEFAULT 0,
    Crtn REAL NOT NULL DEFAULT 0,
    Bonus REAL NOT NULL DEFAULT 0,
    QtyIn REAL NOT NULL DEFAULT 0,
    QtyOut REAL NOT NULL DEFAULT 0,
    GrossAmt REAL NOT NULL DEFAULT 0,
    DiscAmt REAL NOT NULL DEFAULT 0,
    ItemValue REAL NOT NULL DEFAULT 0,
    RateSum REAL NOT NULL DEFAULT 0,
    Rates INTEGER NOT NULL DEFAULT 0,
    MinRate REAL,
    MaxRate REAL,
    PRIMARY KEY (Grain, FYID, TranType, "Period", ItemCode)
) WITHOUT ROWID;
