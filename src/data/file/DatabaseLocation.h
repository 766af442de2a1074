#pragma once

#include <QString>

// Where the database is looked for unless --database names a file:
// $XDG_DATA_HOME/pellomar/studbs.db.
QString defaultDatabasePath();
