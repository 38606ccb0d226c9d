-- Tables of the data file.
CREATE TABLE businessinfo (ID INTEGER PRIMARY KEY, name TEXT);
