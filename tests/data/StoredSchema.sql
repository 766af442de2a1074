CREATE TABLE student (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    myyear SMALLINT,
    name VARCHAR(20),
    school VARCHAR(50),
    tuition DECIMAL(10,2),
    class VARCHAR(10),
    grade VARCHAR(10),
    term VARCHAR(10),
    schedual TEXT,
    startplan TEXT,
    endsumrize TEXT,
    vocationplan TEXT
);

CREATE TABLE sqlite_sequence(name,seq);

CREATE TABLE teacher (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(50),
    sex VARCHAR(2),
    lecture VARCHAR(50),
    school VARCHAR(50),
    telephone VARCHAR(50),
    address VARCHAR(50),
    email VARCHAR(50),
    mymemo TEXT
);

CREATE TABLE mystudents (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(10),
    sex VARCHAR(6),
    birthday DATE,
    telephone VARCHAR(30),
    address VARCHAR(50),
    school VARCHAR(50),
    class VARCHAR(10),
    email VARCHAR(50),
    mymemo TEXT
);

CREATE TABLE score (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    myyear SMALLINT,
    term VARCHAR(10),
    subject VARCHAR(20),
    exam VARCHAR(20),
    score DECIMAL(6,2),
    fullmarks DECIMAL(6,2) DEFAULT 100,
    ranking INTEGER,
    examdate DATE,
    mymemo TEXT
);

