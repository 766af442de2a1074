#pragma once

#include <QString>

// What the first page of an Access (Jet) database file says about the file.
struct AccessHeader {
    bool jet3 = false; // Access 97 and older: text in the Windows code page
};

// Reads the header of `path` and checks that the file can be imported: an Access database
// (its signature), a whole number of pages, no password and no encoding. Throws DataError
// naming the file and saying what to do when it cannot.
AccessHeader readAccessHeader(const QString& path);
