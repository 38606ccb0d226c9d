-- Built-in rows of a new data file. The first financial year with its opening and closing
-- transactions is written by the data-file maker, which knows the date.
-- One statement per line: help texts hold HTML entities that end in ';'.

-- ---------------------------------------------------------------- statement parts and components
INSERT INTO FS (FSID, FSType) VALUES (1, 'Assets');
INSERT INTO FS (FSID, FSType) VALUES (2, 'Equity & Liabilities');
INSERT INTO FS (FSID, FSType) VALUES (3, 'Trading Account');
INSERT INTO FS (FSID, FSType) VALUES (4, 'Profit & Loss Account');

INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (10, 1, 'Non-Current Assets');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (11, 1, 'Current Assets');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (20, 2, 'Non-Current Liabilities');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (21, 2, 'Current Liabilities');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (30, 2, 'Capital & Reserves');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (40, 3, 'Revenue');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (50, 3, 'Cost of Sales');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (60, 4, 'Selling & Distribution Expenses');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (61, 4, 'Administrative Expenses');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (62, 4, 'Financial Charges');
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES (65, 4, 'Other Income');

-- ---------------------------------------------------------------- built-in chart of accounts
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (100, 'Cash', 11);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (110, 'Banks', 11);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (120, 'Customers', 11);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (130, 'Stock in Trade', 11);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (140, 'Advances, Deposits & Prepayments', 11);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (210, 'Vendors / Suppliers', 21);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (220, 'Taxes Payable', 21);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (320, 'Reserves', 30);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (400, 'Sales', 40);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (500, 'Purchases & Cost of Sales', 50);
INSERT INTO AccLevel1 (TypeID, "Type", NatureID) VALUES (600, 'Selling & Distribution Expenses', 60);

INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (10001, 'Cash in Hand', 100);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (12001, 'Trade Debtors', 120);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (13001, 'Inventory', 130);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (14001, 'Advance Tax', 140);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (21001, 'Trade Creditors', 210);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (22001, 'Withholding Tax Payable', 220);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (32001, 'Revenue Reserves', 320);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (40001, 'Sales', 400);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (50001, 'Purchases & Inventory', 500);
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES (60001, 'Selling Expenses', 600);

INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (10001001, 'Cash in Hand', 100, 10001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (12001001, 'Walk-in (Cash) Customer', 120, 12001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (13001001, 'Closing Inventory', 130, 13001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (14001001, 'Advance Income Tax Deducted', 140, 14001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (21001001, 'Retail / Cash Purchases', 210, 21001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (22001001, 'Income Tax Deducted of Other Parties', 220, 22001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (32001001, 'Accumulated Profit & Loss', 320, 32001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (40001001, 'Sales', 400, 40001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (40001002, 'Sale Returns', 400, 40001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (40001003, 'Discount Earned', 400, 40001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (50001001, 'Opening Inventory', 500, 50001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (50001002, 'Purchases', 500, 50001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (50001003, 'Purchase Returns', 500, 50001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (50001004, 'Carriage & Freight Inwards', 500, 50001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (50001005, 'Cost of Inventory Adjusted', 500, 50001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (50001006, 'Closing Inventory', 500, 50001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (50001007, 'Discounts Received', 500, 50001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (60001001, 'Carriage & Freight Outwards', 600, 60001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch, AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website, SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default", EmpID, SectorID, Region1ID, Region2ID) VALUES (60001002, 'Discount Given to Parties', 600, 60001, '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, '', 1, 0, 1, 1, 1);

-- ---------------------------------------------------------------- rows taken by accounts and items without a choice of their own
INSERT INTO Regions1 (Region1ID, Region1Name) VALUES (1, 'General');
INSERT INTO Regions2 (Region2ID, Region2Name, Region1ID) VALUES (1, 'General', 1);
INSERT INTO BizSectors (SectorID, SectorName) VALUES (1, 'General');
INSERT INTO Brands (BrandID, BrandName) VALUES (1, 'General');

-- Service lines: the grids take "Service" as the item code of a line that is not stock.
INSERT INTO StockLevel1 (CatID, CatName) VALUES ('Service', 'Service');
INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Service01', 'Service', 'Service');
INSERT INTO StockLevel3 (ItemCode, ItemName, Description, BrandID, PurchasePrice, SellingPrice, DiscRateP, DiscRateS, PromoPPcs, PromoPFOC, PromoSPcs, PromoSFOC, Packing, Unit, ReorderLevel, valuationCost1, ValuationCost2, ValuationType, "Status", CatID, SubCatID) VALUES ('Service', 'Service', 'Services charged on documents', 1, 0, 0, 0, 0, 1, 0, 1, 0, '', 'Nos', 0, 0, 0, 0, 0, 'Service', 'Service01');

INSERT INTO StockLocation (LocationID, LocationName, Description) VALUES (1, 'Main Store', 'Main store');

-- ---------------------------------------------------------------- business details and settings
-- FYID is set once the first year exists.
INSERT INTO businessinfo (name, address, telephones, fax, website, email, ntn, SalesTaxReg, description, SIF, SITM, POF, POTM, DCF, DCTM, currencyname, ccode, stocklocationid, StockMovement, userid, FYID, termspo) VALUES ('My Business', '', '', '', '', '', '', '', '', 1, 1440, 1, 1440, 1, 1440, 'Rupees', 'Rs.', 1, 22, 1, 0, '');

-- ---------------------------------------------------------------- users and rights
INSERT INTO users (UserID, UserName, Password, Notes) VALUES (1, 'Administrator', '', '');

INSERT INTO userrights (RightID, RightType) VALUES (2, 'Welcome Screen');
INSERT INTO userrights (RightID, RightType) VALUES (12, 'Chart of Accounts, Customers, Vendors and Bank Accounts');
INSERT INTO userrights (RightID, RightType) VALUES (14, 'Accounts Opening Balances');
INSERT INTO userrights (RightID, RightType) VALUES (22, 'Chart of Inventory');
INSERT INTO userrights (RightID, RightType) VALUES (24, 'Inventory Opening Balances');
INSERT INTO userrights (RightID, RightType) VALUES (25, 'Inventory Brands');
INSERT INTO userrights (RightID, RightType) VALUES (26, 'Inventory Locations');
INSERT INTO userrights (RightID, RightType) VALUES (28, 'Items Price Settings');
INSERT INTO userrights (RightID, RightType) VALUES (32, 'Items Re-Order Levels');
INSERT INTO userrights (RightID, RightType) VALUES (34, 'Items Cost Valuation Method');
INSERT INTO userrights (RightID, RightType) VALUES (38, 'Inventory Movement Settings');
INSERT INTO userrights (RightID, RightType) VALUES (41, 'Customer Regions');
INSERT INTO userrights (RightID, RightType) VALUES (42, 'Business Sectors');
INSERT INTO userrights (RightID, RightType) VALUES (43, 'Employees');
INSERT INTO userrights (RightID, RightType) VALUES (52, 'Purchase Orders');
INSERT INTO userrights (RightID, RightType) VALUES (54, 'Browse and Open Purchase Orders');
INSERT INTO userrights (RightID, RightType) VALUES (57, 'Purchases');
INSERT INTO userrights (RightID, RightType) VALUES (58, 'Browse Purchases');
INSERT INTO userrights (RightID, RightType) VALUES (59, 'Open Purchases');
INSERT INTO userrights (RightID, RightType) VALUES (60, 'Purchase Returns / Debit Notes');
INSERT INTO userrights (RightID, RightType) VALUES (62, 'Browse and Open Purchase Returns');
INSERT INTO userrights (RightID, RightType) VALUES (64, 'Vendor Payments');
INSERT INTO userrights (RightID, RightType) VALUES (66, 'Browse and Open Vendor Payments');
INSERT INTO userrights (RightID, RightType) VALUES (68, 'Petty Payments');
INSERT INTO userrights (RightID, RightType) VALUES (70, 'Browse and Open Petty Payments');
INSERT INTO userrights (RightID, RightType) VALUES (86, 'Sale Orders');
INSERT INTO userrights (RightID, RightType) VALUES (88, 'Browse and Open Sale Orders');
INSERT INTO userrights (RightID, RightType) VALUES (90, 'Delivery Challans');
INSERT INTO userrights (RightID, RightType) VALUES (92, 'Browse and Open Delivery Challans');
INSERT INTO userrights (RightID, RightType) VALUES (93, 'Sale Invoices');
INSERT INTO userrights (RightID, RightType) VALUES (94, 'Browse and Open Sale Invoices');
INSERT INTO userrights (RightID, RightType) VALUES (98, 'Sale Returns / Credit Notes');
INSERT INTO userrights (RightID, RightType) VALUES (100, 'Browse and Open Sale Returns');
INSERT INTO userrights (RightID, RightType) VALUES (102, 'Customer Receipts');
INSERT INTO userrights (RightID, RightType) VALUES (104, 'Browse and Open Customer Receipts');
INSERT INTO userrights (RightID, RightType) VALUES (106, 'Petty Receipts');
INSERT INTO userrights (RightID, RightType) VALUES (108, 'Browse and Open Petty Receipts');
INSERT INTO userrights (RightID, RightType) VALUES (122, 'General Journal');
INSERT INTO userrights (RightID, RightType) VALUES (124, 'Browse and Open Journal Vouchers');
INSERT INTO userrights (RightID, RightType) VALUES (126, 'Inventory Transfers');
INSERT INTO userrights (RightID, RightType) VALUES (128, 'Browse and Open Inventory Transfers');
INSERT INTO userrights (RightID, RightType) VALUES (129, 'Bill of Materials');
INSERT INTO userrights (RightID, RightType) VALUES (142, 'Inventory Adjustments');
INSERT INTO userrights (RightID, RightType) VALUES (144, 'Browse and Open Inventory Adjustments');
INSERT INTO userrights (RightID, RightType) VALUES (180, 'Journal Report');
INSERT INTO userrights (RightID, RightType) VALUES (184, 'Print Vouchers');
INSERT INTO userrights (RightID, RightType) VALUES (188, 'Items Below Re-Order Level');
INSERT INTO userrights (RightID, RightType) VALUES (190, 'Purchase Orders Tracking');
INSERT INTO userrights (RightID, RightType) VALUES (191, 'Sale Orders Tracking');
INSERT INTO userrights (RightID, RightType) VALUES (192, 'Purchase Summaries and Register');
INSERT INTO userrights (RightID, RightType) VALUES (193, 'Payments Report');
INSERT INTO userrights (RightID, RightType) VALUES (196, 'Items Purchase Analysis');
INSERT INTO userrights (RightID, RightType) VALUES (198, 'Purchase Activity Report - Invoice Wise');
INSERT INTO userrights (RightID, RightType) VALUES (199, 'Purchase Activity Report - Party Wise');
INSERT INTO userrights (RightID, RightType) VALUES (200, 'Accounts Payable Aging');
INSERT INTO userrights (RightID, RightType) VALUES (212, 'Sale Summaries and Register');
INSERT INTO userrights (RightID, RightType) VALUES (213, 'Recovery / Receipts Report');
INSERT INTO userrights (RightID, RightType) VALUES (214, 'Sale Activity Reports');
INSERT INTO userrights (RightID, RightType) VALUES (216, 'Items Sale Analysis');
INSERT INTO userrights (RightID, RightType) VALUES (220, 'Accounts Receivable Aging');
INSERT INTO userrights (RightID, RightType) VALUES (224, 'Item-Wise Profit / (Loss)');
INSERT INTO userrights (RightID, RightType) VALUES (232, 'Inventory Ledgers');
INSERT INTO userrights (RightID, RightType) VALUES (236, 'Inventory Balances');
INSERT INTO userrights (RightID, RightType) VALUES (240, 'Accounts Ledgers');
INSERT INTO userrights (RightID, RightType) VALUES (242, 'Cash & Bank Balances');
INSERT INTO userrights (RightID, RightType) VALUES (244, 'Customers'' Balances');
INSERT INTO userrights (RightID, RightType) VALUES (246, 'Vendors'' Balances');
INSERT INTO userrights (RightID, RightType) VALUES (248, 'Trial Balance');
INSERT INTO userrights (RightID, RightType) VALUES (252, 'Income Statement');
INSERT INTO userrights (RightID, RightType) VALUES (254, 'Balance Sheet');

-- ---------------------------------------------------------------- document types
INSERT INTO TranType (TranType, "Name", "Short") VALUES (11, 'Opening Balance', 'OB');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (20, 'Other Purchase', 'OP');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (21, 'Sales Tax Purchase', 'STP');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (22, 'Purchase', 'PUR');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (25, 'Purchase Return', 'PR');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (28, 'Vendor Payment', 'VP');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (29, 'Petty Payment', 'PPV');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (30, 'Other Sale', 'OS');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (31, 'Sales Tax Invoice', 'STI');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (32, 'Sale Invoice', 'SI');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (35, 'Sale Return', 'SR');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (38, 'Customer Receipt', 'CR');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (39, 'Petty Receipt', 'PRV');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (41, 'Journal Voucher', 'JV');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (42, 'Production', 'PRD');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (43, 'Inventory Transfer', 'IT');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (45, 'Add Inventory Adjustment', 'AIA');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (47, 'Reduce Inventory Adjustment', 'RIA');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (51, 'Closing Balance', 'CB');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (92, 'Purchase Order', 'PO');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (93, 'Sale Order', 'SO');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (94, 'Delivery Challan', 'DC');
INSERT INTO TranType (TranType, "Name", "Short") VALUES (95, 'Bill of Material', 'BM');

-- ---------------------------------------------------------------- troubleshooting topics (rich text)
INSERT INTO helpindex (ID, Heading, Matter) VALUES (1, 'Date format', '<p>Brevora shows and prints dates in its own fixed formats, the same on every computer, whatever the regional settings of Windows or of the desktop:</p><ul><li>documents and vouchers: day, month and year, for example 05-08-2024;</li><li>lines of reports: 05-08-24;</li><li>report headings: the month in words, for example August 05, 2024.</li></ul><p>Changing the regional settings of the computer therefore does not change these formats. When you type a date, use the date box: pick the day from its calendar or type the day, the month and the year in the order the box shows them.</p>');
INSERT INTO helpindex (ID, Heading, Matter) VALUES (2, 'Getting started', '<p>Follow these steps, in this order, when you start keeping your books in Brevora:</p><ol><li><b>Administration &gt; My Company</b>: enter the name, address and telephone numbers of your business; they print on every document and report. Add your logo under <b>My Logo</b> if you like.</li><li><b>Administration &gt; Financial Years</b>: check that the year you work in is listed with the right starting and ending dates.</li><li><b>Administration &gt; User Logins</b> and <b>User Rights</b>: add a login for every person who will use the software and decide what each of them may do. Set a password for yourself under <b>Passwords</b>.</li><li><b>Maintain &gt; Chart of Accounts</b>, <b>Customers</b>, <b>Vendors / Suppliers</b> and <b>Bank Accounts</b>: add your accounts and parties.</li><li><b>Maintain &gt; Chart of Inventory</b> and <b>Inventory Locations</b>: add your items and the places where you keep stock.</li><li><b>Maintain &gt; Accounts Opening Balances</b> and <b>Inventory Opening Balances</b>: enter what you owned and owed, and the stock you held, on the first day of the year. Give the value of that stock in the accounts as a debit on <b>Opening Inventory</b> (50001001), never on the stock account 13001001, which the program writes itself.</li><li>Now record your daily work from the <b>Purchases</b>, <b>Sales</b> and <b>Adjustments</b> menus, and look at the results under <b>Reports</b>.</li></ol>');
INSERT INTO helpindex (ID, Heading, Matter) VALUES (3, 'Moving between controls', '<p>You can work without the mouse:</p><ul><li><b>Tab</b> moves the focus to the next box or button, <b>Shift+Tab</b> back to the previous one.</li><li>In a grid of lines, the arrow keys move between cells; type to change the cell you are in and press <b>Enter</b> to accept it.</li><li>In a pick list, type part of a code or name to narrow the list, then press <b>Enter</b> to take the selected row.</li><li>A letter underlined in a caption or menu is its access key: hold <b>Alt</b> and press the letter.</li><li>In the chart editors, <b>Ctrl+N</b> adds a new row, <b>Ctrl+S</b> saves the changes and <b>Esc</b> cancels them.</li></ul>');
INSERT INTO helpindex (ID, Heading, Matter) VALUES (4, 'Report wider than the paper', '<p>A report is laid out for a particular paper size. When the printer is set to a smaller paper, or to portrait where the report needs landscape, the report does not fit on the page.</p><ol><li>Open the printer settings from the print preview or from the settings of your computer.</li><li>Choose the paper size your reports are made for (A4 for most reports and documents) and the orientation the report needs.</li><li>Make sure that the printer is installed and selected as the default printer; without a printer the paper size cannot be read.</li><li>Print or preview the report again.</li></ol><p>Invoices on your own letterhead use the top margin set under <b>Print Settings</b>; a margin larger than the paper leaves no room for the invoice.</p>');
INSERT INTO helpindex (ID, Heading, Matter) VALUES (5, 'Transaction date outside the financial year', '<p>Every transaction belongs to the financial year you chose when you logged in, and its date must lie between the starting and the ending date of that year. The status bar of the main window shows these two dates.</p><ul><li>If the transaction belongs to another year, close Brevora, start it again and choose that year at login.</li><li>If the year itself has the wrong dates, or the next year has not been added yet, the administrator can correct or add it under <b>Administration &gt; Financial Years</b>. Log in again afterwards: the dates of a year are read at login.</li><li>Check the date you typed: a wrong year in the date box is the most common cause.</li></ul>');
INSERT INTO helpindex (ID, Heading, Matter) VALUES (6, 'Back-up of your data', '<p>All your books are kept in one data file. A failing disk, a stolen computer or a mistake can lose it, so keep copies:</p><ul><li>When you close Brevora it asks <i>Do you want to save back-up of your data?</i>. Answer <b>Yes</b> at the end of every working day; the back-up utility then saves a copy.</li><li>You can start the back-up at any time from <b>Administration &gt; Back-Up Utility</b>.</li><li>Always take a back-up before clearing transactions, before adding a new financial year and before importing opening balances.</li><li>Keep at least one copy away from the computer, on a removable disk or another machine, and keep several older copies rather than one.</li></ul>');
