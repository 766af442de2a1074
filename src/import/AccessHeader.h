#pragma once

#include <QString>

// What the first page of an Access (Jet) database file says about the file.
struct AccessHeader {
    bool jet3 = false;     // Access 97 and older: text in the Windows code page
    int pageSize = 0;      // 2048 for Jet 3, 4096 after it
    int codePage = 0;      // the code page the header names (often wrong for Jet 3 text)
    bool password = false; // opening it in Access asks for a password
    bool encoded = false;  // its pages are encoded or encrypted
};

// Reads the header of `path` and checks that the file can be imported: an Access database
// (its signature), a whole number of pages, no password and no encoding. Throws DataError
// naming the file and saying what to do when it cannot.
AccessHeader readAccessHeader(const QString& path);
