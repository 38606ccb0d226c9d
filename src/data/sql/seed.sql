-- Built-in rows.
INSERT INTO businessinfo (ID, name) VALUES (1, 'My Business');
