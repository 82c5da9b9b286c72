-- The question bank file tk.mdb. Text is kept as UTF-16 so that scrambled
-- text (which may hold the unit 0 and lone surrogates) survives unit for unit.
PRAGMA encoding = 'UTF-16le';
PRAGMA user_version = 1;

-- Chapters, in the order of insertion.
CREATE TABLE zjinfo (
    zjid   INTEGER PRIMARY KEY AUTOINCREMENT,
    zjname TEXT,
    zjms   TEXT
);

-- Questions; a question is found by (zjid, TMNum).
CREATE TABLE TMinfo (
    zjid   INTEGER,
    TMNum  INTEGER,
    TMType TEXT,
    TMStra TEXT,
    XXA    TEXT,
    XXB    TEXT,
    XXC    TEXT,
    XXD    TEXT,
    XXE    TEXT,
    TMDA   TEXT,
    STJX   TEXT,
    TMFS   TEXT,
    TMZD   TEXT,
    TMDF   TEXT
);
CREATE INDEX TMinfo_chapter_number ON TMinfo (zjid, TMNum);
-- The few questions that hold exam points, so a draw and a hand-in touch only
-- them, not the whole bank.
CREATE INDEX TMinfo_points ON TMinfo (TMDF) WHERE TMDF <> '';

-- The course name, one row.
CREATE TABLE kcname (
    KCName TEXT
);

-- The wrong-question book, one row per question.
CREATE TABLE errinfo (
    zjid   INTEGER,
    zjname TEXT,
    tmnum  INTEGER,
    tmtype TEXT,
    TMZD   TEXT,
    errnum REAL
);
CREATE INDEX errinfo_chapter_number ON errinfo (zjid, tmnum);
CREATE INDEX errinfo_name_number ON errinfo (zjname, tmnum);

-- The drawn exam paper, in question order.
CREATE TABLE CTMB (
    zjid   INTEGER,
    zjname TEXT,
    SJS    INTEGER
);

-- Exam score records.
CREATE TABLE KSCJ (
    CTS  TEXT,
    XM   TEXT,
    KSSJ TEXT,
    JMF  TEXT,
    DF   TEXT,
    BFB  TEXT,
    JJSJ TEXT,
    SJS  TEXT
);

-- The notebook.
CREATE TABLE mybook (
    RQ  TEXT,
    NR  TEXT,
    SJS TEXT
);
CREATE INDEX mybook_stamp ON mybook (RQ, SJS);
