-- vxchart database schema: every table the program reads or writes.
--
-- Portable DDL for SQLite, MariaDB/MySQL and other standard-SQL databases:
-- INTEGER, DOUBLE PRECISION, VARCHAR(n) and DATE only. One-character codes are
-- VARCHAR(1) because CHAR(1) returns a stored blank as an empty text on MariaDB.
-- Text columns that the program writes accept NULL, since an empty text is
-- written as NULL. Depths are metres; wells of type 'O' (elevation wells) store
-- every depth column, their lithology tables included, in the sign of their
-- samples (elevations, growing upwards).
--
-- One statement per ';'-terminated block. Table names are upper case (the
-- program upper-cases every table name); index names carry their table's name
-- because SQLite keeps index names database-wide.

-- ---------------------------------------------------------------- Wells

CREATE TABLE WELLS (
    well_code   VARCHAR(25) NOT NULL,
    well_name   VARCHAR(25),
    operator    VARCHAR(50),
    country     VARCHAR(25),
    field       VARCHAR(20),
    county      VARCHAR(30),
    ocs         VARCHAR(10),
    grid_x      INTEGER,
    grid_y      INTEGER,
    lat_dec     DOUBLE PRECISION,
    long_dec    DOUBLE PRECISION,
    td          DOUBLE PRECISION,
    sl          DOUBLE PRECISION,
    sb          DOUBLE PRECISION,
    rte         DOUBLE PRECISION,
    kicko       DOUBLE PRECISION,
    type        VARCHAR(1),
    units       VARCHAR(1),
    datum       INTEGER,
    spud_date   DATE,
    comp_date   DATE,
    geoDatum    VARCHAR(40),
    PRIMARY KEY (well_code)
);

CREATE TABLE WELL_IDENT (
    well_id     INTEGER NOT NULL,
    well_code   VARCHAR(25),
    descrip     VARCHAR(255),
    PRIMARY KEY (well_id)
);

-- Master copy of the well headers; a header that differs is written back to WELLS.
CREATE TABLE WELLS_MASTER (
    well_code   VARCHAR(25) NOT NULL,
    WELL_NAME   VARCHAR(25),
    OPERATOR    VARCHAR(50),
    COUNTRY     VARCHAR(25),
    COUNTY      VARCHAR(30),
    OCS         VARCHAR(10),
    FIELD       VARCHAR(20),
    GRID_X      INTEGER,
    GRID_Y      INTEGER,
    SPUD_DATE   DATE,
    COMP_DATE   DATE,
    LAT_DEC     DOUBLE PRECISION,
    LONG_DEC    DOUBLE PRECISION,
    TD          DOUBLE PRECISION,
    SL          DOUBLE PRECISION,
    SB          DOUBLE PRECISION,
    RTE         DOUBLE PRECISION,
    KICKO       DOUBLE PRECISION,
    DATUM       INTEGER,
    TYPE        VARCHAR(1),
    UNITS       VARCHAR(1),
    GEODATUM    VARCHAR(40),
    PRIMARY KEY (well_code)
);

CREATE TABLE WELLTVD (
    well_id     INTEGER NOT NULL,
    ddepth      DOUBLE PRECISION NOT NULL,
    tvdepth     DOUBLE PRECISION,
    PRIMARY KEY (well_id, ddepth)
);

CREATE TABLE WELLTWT (
    well_id     INTEGER NOT NULL,
    ddepth      DOUBLE PRECISION NOT NULL,
    twt         DOUBLE PRECISION,
    PRIMARY KEY (well_id, ddepth)
);

CREATE TABLE CORES (
    well_id     INTEGER NOT NULL,
    top_depth   DOUBLE PRECISION,
    base_depth  DOUBLE PRECISION,
    corenum     VARCHAR(19),
    recovered   VARCHAR(1)
);

CREATE INDEX CORES_WELL ON CORES (well_id);

CREATE TABLE CORESHIFT (
    well_id     INTEGER NOT NULL,
    depth       DOUBLE PRECISION,
    shift       DOUBLE PRECISION
);

CREATE INDEX CORESHIFT_WELL ON CORESHIFT (well_id);

CREATE TABLE CASING (
    well_id     INTEGER NOT NULL,
    depth       DOUBLE PRECISION,
    diam        VARCHAR(9)
);

CREATE TABLE WELLSMARK (
    well_id     INTEGER NOT NULL,
    depth       DOUBLE PRECISION,
    name        VARCHAR(20)
);

-- ---------------------------------------------------------------- Samples and occurrences

CREATE TABLE SAMPLES (
    samp_id     INTEGER NOT NULL,
    well_id     INTEGER NOT NULL,
    top_depth   DOUBLE PRECISION,
    base_depth  DOUBLE PRECISION,
    type        VARCHAR(5),
    grid_x      INTEGER,
    grid_y      INTEGER,
    created     DATE,
    modified    DATE,
    creator     VARCHAR(5),
    modifier    VARCHAR(5),
    label       VARCHAR(15),
    PRIMARY KEY (samp_id)
);

CREATE INDEX SAMPLES_WELL ON SAMPLES (well_id);

-- One analysis of a well by one analyst in one discipline.
CREATE TABLE ANALY_HDR (
    analy_id    INTEGER NOT NULL,
    well_id     INTEGER NOT NULL,
    analyst     INTEGER,
    disc_id     VARCHAR(1),
    analy_no    INTEGER,
    date_from   DATE,
    date_to     DATE,
    depth_from  DOUBLE PRECISION,
    depth_to    DOUBLE PRECISION,
    comments    VARCHAR(1000),
    envsch_id   INTEGER,
    abnsch_id   INTEGER,
    red         INTEGER,
    green       INTEGER,
    blue        INTEGER,
    PRIMARY KEY (analy_id)
);

CREATE INDEX ANALY_HDR_WELL ON ANALY_HDR (well_id);

-- Sample details: one analysis of one sample. Discipline and analyst come from
-- the analysis (ANALY_HDR), so they are not repeated here.
CREATE TABLE SMPDTL (
    samp_id     INTEGER NOT NULL,
    well_id     INTEGER NOT NULL,
    analy_id    INTEGER NOT NULL,
    picker      VARCHAR(5),
    source      VARCHAR(5),
    barren      VARCHAR(1),
    modified    DATE,
    modifier    VARCHAR(5),
    weight      DOUBLE PRECISION,
    coarse      DOUBLE PRECISION,
    medium      DOUBLE PRECISION,
    fine        DOUBLE PRECISION,
    notes       VARCHAR(240),
    proximal    INTEGER,
    distal      INTEGER,
    PRIMARY KEY (samp_id, analy_id)
);

CREATE INDEX SMPDTL_WELL ON SMPDTL (well_id);

-- Taxon occurrences. A taxon may be recorded twice in one sample by one
-- analysis (in situ and reworked), so there is no unique key.
CREATE TABLE TAXONOCC (
    samp_id     INTEGER NOT NULL,
    well_id     INTEGER NOT NULL,
    analy_id    INTEGER NOT NULL,
    spec_id     INTEGER NOT NULL,
    status      VARCHAR(1),
    ident_type  VARCHAR(1),
    abund       VARCHAR(4),
    caved       VARCHAR(1),
    marker      VARCHAR(1),
    medium      INTEGER,
    coarse      INTEGER,
    fine        INTEGER,
    spec_type_id INTEGER,
    preserv     VARCHAR(20),
    colour      VARCHAR(20),
    comments    VARCHAR(1000)
);

CREATE INDEX TAXONOCC_WELL ON TAXONOCC (well_id, analy_id);

CREATE TABLE ABNSCHME (
    scheme_id   INTEGER NOT NULL,
    name        VARCHAR(25),
    PRIMARY KEY (scheme_id)
);

CREATE TABLE ABNSCHMBR (
    scheme_id   INTEGER NOT NULL,
    entry_no    INTEGER NOT NULL,
    entry_name  VARCHAR(25),
    abr         VARCHAR(4),
    min         INTEGER,
    output_val  INTEGER,
    PRIMARY KEY (scheme_id, entry_no)
);

-- Strontium isotope ages of samples per interpretation version (NULL: default version).
CREATE TABLE VXSSR (
    well_id     INTEGER NOT NULL,
    samp_id     INTEGER NOT NULL,
    interp_id   INTEGER,
    ratio       DOUBLE PRECISION,
    age         DOUBLE PRECISION,
    age_below   DOUBLE PRECISION,
    ageplus     DOUBLE PRECISION,
    ageminus    DOUBLE PRECISION,
    UNIQUE (well_id, samp_id, interp_id)
);

-- ---------------------------------------------------------------- Taxonomy

CREATE TABLE CATEGORY (
    cat_mnem    VARCHAR(5) NOT NULL,
    cat_name    VARCHAR(60),
    disc_id     VARCHAR(1),
    PRIMARY KEY (cat_mnem)
);

CREATE TABLE GENUS (
    gen_id      INTEGER NOT NULL,
    cat_mnem    VARCHAR(5),
    q1          VARCHAR(8),
    genus       VARCHAR(30),
    q2          VARCHAR(8),
    q3          VARCHAR(8),
    sub_genus   VARCHAR(30),
    q4          VARCHAR(8),
    PRIMARY KEY (gen_id)
);

CREATE TABLE SPECIES (
    spec_id     INTEGER NOT NULL,
    gen_id      INTEGER,
    q1          VARCHAR(8),
    species     VARCHAR(30),
    q2          VARCHAR(8),
    q3          VARCHAR(8),
    sub_spec    VARCHAR(30),
    q4          VARCHAR(8),
    author      VARCHAR(79),
    year        INTEGER,
    alphaCode   VARCHAR(40),
    PRIMARY KEY (spec_id)
);

-- Synonymy schemes above 1; scheme 1 is the default scheme and has no row.
CREATE TABLE SYNSCH (
    sch_id      INTEGER NOT NULL,
    name        VARCHAR(80),
    PRIMARY KEY (sch_id)
);

CREATE TABLE SYNONYMY (
    spec_id     INTEGER NOT NULL,
    sch_id      INTEGER NOT NULL,
    pref        INTEGER,
    PRIMARY KEY (spec_id, sch_id)
);

CREATE TABLE SIPMCODE (
    spec_id     INTEGER NOT NULL,
    ccode       INTEGER NOT NULL,
    sipm_code   INTEGER,
    PRIMARY KEY (spec_id, ccode)
);

CREATE TABLE TXGROUP (
    grp_id      INTEGER NOT NULL,
    name        VARCHAR(30),
    abr         VARCHAR(10),
    PRIMARY KEY (grp_id)
);

CREATE TABLE GROUPMBR (
    grp_id      INTEGER NOT NULL,
    spec_id     INTEGER NOT NULL,
    PRIMARY KEY (grp_id, spec_id)
);

CREATE TABLE GROUPSET (
    grpset_id   INTEGER NOT NULL,
    name        VARCHAR(30),
    PRIMARY KEY (grpset_id)
);

CREATE TABLE SETMBR (
    grpset_id   INTEGER NOT NULL,
    grp_id      INTEGER NOT NULL,
    PRIMARY KEY (grpset_id, grp_id)
);

-- ---------------------------------------------------------------- Interpretations

CREATE TABLE INTERP (
    interp_id   INTEGER NOT NULL,
    descrip     VARCHAR(100),
    creator     VARCHAR(5),
    created     DATE,
    PRIMARY KEY (interp_id)
);

CREATE TABLE IGD_SCH (
    sch_id      INTEGER NOT NULL,
    name        VARCHAR(80),
    igd_type    INTEGER,
    created     DATE,
    creator     VARCHAR(5),
    PRIMARY KEY (sch_id)
);

CREATE TABLE IGD_DICT (
    igd_id      INTEGER NOT NULL,
    sch_id      INTEGER,
    igd_type    INTEGER,
    hier        INTEGER,
    name        VARCHAR(80),
    abr         VARCHAR(5),
    u_age       DOUBLE PRECISION,
    l_age       DOUBLE PRECISION,
    red         INTEGER,
    green       INTEGER,
    blue        INTEGER,
    created     DATE,
    creator     VARCHAR(5),
    PRIMARY KEY (igd_id)
);

CREATE INDEX IGD_DICT_SCH ON IGD_DICT (sch_id);

-- Interpreted zones between two samples (types 2, 3, 4 and 10).
CREATE TABLE IGD (
    well_id     INTEGER NOT NULL,
    igd_type    INTEGER NOT NULL,
    interp_id   INTEGER,
    hier        INTEGER,
    sch_id      INTEGER,
    top_id      INTEGER,
    base_id     INTEGER,
    q_uzone     VARCHAR(1),
    q_lzone     VARCHAR(1),
    upp_inf     VARCHAR(80),
    low_inf     VARCHAR(80),
    top_bnd     INTEGER,
    base_bnd    INTEGER,
    upp_zone    INTEGER,
    low_zone    INTEGER,
    sep         VARCHAR(10),
    modified    DATE,
    modifier    VARCHAR(5)
);

CREATE INDEX IGD_WELL ON IGD (well_id, igd_type, interp_id);

CREATE TABLE IGD_COLMAP (
    well_id     INTEGER NOT NULL,
    interp_id   INTEGER NOT NULL,
    igd_type    INTEGER NOT NULL,
    col         INTEGER NOT NULL,
    title       VARCHAR(40),
    maxhier     INTEGER,
    PRIMARY KEY (well_id, interp_id, igd_type, col)
);

CREATE TABLE ENV_SCH (
    envsch_id   INTEGER NOT NULL,
    name        VARCHAR(80),
    PRIMARY KEY (envsch_id)
);

CREATE TABLE ENVSCHMBR (
    envsch_id   INTEGER NOT NULL,
    term_no     INTEGER NOT NULL,
    term        VARCHAR(80),
    red         INTEGER,
    green       INTEGER,
    blue        INTEGER,
    PRIMARY KEY (envsch_id, term_no)
);

-- Palaeoenvironment intervals; interp_id NULL or 0 is the default version.
CREATE TABLE IGD_ENV (
    well_id     INTEGER NOT NULL,
    interp_id   INTEGER,
    envsch_id   INTEGER,
    top_id      INTEGER,
    base_id     INTEGER,
    up          INTEGER,
    ud          INTEGER,
    lp          INTEGER,
    ld          INTEGER,
    qual        INTEGER,
    modified    DATE,
    modifier    VARCHAR(5)
);

CREATE INDEX IGD_ENV_WELL ON IGD_ENV (well_id);

CREATE TABLE SURFACE (
    surface_id  INTEGER NOT NULL,
    age         DOUBLE PRECISION,
    name        VARCHAR(80),
    type        INTEGER,
    sch_id      INTEGER,
    PRIMARY KEY (surface_id)
);

CREATE TABLE SQPICK (
    well_id     INTEGER NOT NULL,
    interp_id   INTEGER,
    samp_id     INTEGER,
    surface_id  INTEGER,
    inf         VARCHAR(80),
    bnd         INTEGER,
    qualifier   VARCHAR(1)
);

CREATE INDEX SQPICK_WELL ON SQPICK (well_id);

CREATE TABLE INTCMMNTS (
    well_id     INTEGER NOT NULL,
    interp_id   INTEGER,
    top_depth   DOUBLE PRECISION,
    base_depth  DOUBLE PRECISION,
    comments    VARCHAR(2000)
);

CREATE INDEX INTCMMNTS_WELL ON INTCMMNTS (well_id);

CREATE TABLE BCMMNTS (
    well_id     INTEGER NOT NULL,
    usamp_id    INTEGER,
    lsamp_id    INTEGER,
    analyst     INTEGER,
    disc_id     VARCHAR(1),
    interp_id   INTEGER,
    comments    VARCHAR(2000)
);

CREATE INDEX BCMMNTS_WELL ON BCMMNTS (well_id);

-- ---------------------------------------------------------------- Events and standards

CREATE TABLE EVENTDIC (
    ev_id       INTEGER NOT NULL,
    spec_id     INTEGER,
    ev_type     VARCHAR(1),
    generate    VARCHAR(1),
    name        VARCHAR(100),
    creator     VARCHAR(5),
    created     DATE,
    PRIMARY KEY (ev_id)
);

CREATE TABLE EVENTS (
    well_id     INTEGER NOT NULL,
    interp_id   INTEGER,
    ev_id       INTEGER,
    samp_id     INTEGER,
    ev_type     VARCHAR(1),
    disc_id     VARCHAR(1),
    analyst     INTEGER,
    qualifier   VARCHAR(20),
    comments    VARCHAR(1000),
    source      VARCHAR(20),
    company     VARCHAR(50),
    modified    DATE
);

CREATE INDEX EVENTS_WELL ON EVENTS (well_id, interp_id);

CREATE TABLE CMPSTD (
    std_id      INTEGER NOT NULL,
    name        VARCHAR(80),
    creator     VARCHAR(5),
    created     DATE,
    minage      DOUBLE PRECISION,
    maxage      DOUBLE PRECISION,
    topcsu      DOUBLE PRECISION,
    basecsu     DOUBLE PRECISION,
    units       VARCHAR(10),
    PRIMARY KEY (std_id)
);

CREATE TABLE CMPSTDEV (
    std_id      INTEGER NOT NULL,
    ev_id       INTEGER NOT NULL,
    ev_type     VARCHAR(1),
    csu         DOUBLE PRECISION
);

CREATE INDEX CMPSTDEV_STD ON CMPSTDEV (std_id);

CREATE TABLE LOC (
    well_id     INTEGER NOT NULL,
    interp_id   INTEGER,
    std_id      INTEGER,
    red         INTEGER,
    green       INTEGER,
    blue        INTEGER,
    linewidth   DOUBLE PRECISION
);

CREATE TABLE LOCNODE (
    well_id     INTEGER NOT NULL,
    interp_id   INTEGER,
    depth       DOUBLE PRECISION,
    csu         DOUBLE PRECISION,
    bnd         INTEGER
);

CREATE INDEX LOCNODE_WELL ON LOCNODE (well_id);

-- ---------------------------------------------------------------- Lithology

CREATE TABLE LITHDESC (
    lith_id     INTEGER NOT NULL,
    descr       VARCHAR(90),
    abr         VARCHAR(20),
    cmp         VARCHAR(1),
    grain_size  DOUBLE PRECISION,
    sort_order  INTEGER,
    PRIMARY KEY (lith_id)
);

-- Pattern definitions: line 0 is the header, lines 1 to n the drawing lines.
CREATE TABLE VXLTHPAT (
    lith_id     INTEGER NOT NULL,
    line        INTEGER NOT NULL,
    descr       VARCHAR(80),
    PRIMARY KEY (lith_id, line)
);

CREATE TABLE VXLTHSCH (
    lthsch_id   INTEGER NOT NULL,
    descr       VARCHAR(41),
    PRIMARY KEY (lthsch_id)
);

CREATE TABLE VXLTHMBR (
    lthsch_id   INTEGER NOT NULL,
    lith_id     INTEGER NOT NULL,
    PRIMARY KEY (lthsch_id, lith_id)
);

-- Interpreted lithology intervals (rewritten per well by the lithology panel).
CREATE TABLE VXILITH (
    well_id     INTEGER NOT NULL,
    top_depth   DOUBLE PRECISION,
    base_depth  DOUBLE PRECISION,
    lith_id     INTEGER
);

CREATE INDEX VXILITH_WELL ON VXILITH (well_id);

-- Lithology qualifiers; txt is the text of free-text rows (type 'Z').
CREATE TABLE VXQLITH (
    well_id     INTEGER NOT NULL,
    top_depth   DOUBLE PRECISION,
    type        VARCHAR(1),
    alignment   VARCHAR(1),
    plotpos     DOUBLE PRECISION,
    lith_id     INTEGER,
    txt         VARCHAR(80)
);

CREATE INDEX VXQLITH_WELL ON VXQLITH (well_id);

-- Grain-size profile points of the interpreted lithology panel.
CREATE TABLE VXGS (
    well_id     INTEGER NOT NULL,
    depth       DOUBLE PRECISION,
    grain_size  DOUBLE PRECISION
);

CREATE INDEX VXGS_WELL ON VXGS (well_id);

-- Lithology percentages of samples.
CREATE TABLE VXSLITH (
    well_id     INTEGER NOT NULL,
    samp_id     INTEGER NOT NULL,
    lith_id     INTEGER,
    percnt      INTEGER
);

CREATE INDEX VXSLITH_SAMPLE ON VXSLITH (well_id, samp_id);

-- Lithology code of an interval between two samples.
CREATE TABLE VXLITHO (
    top_id      INTEGER,
    base_id     INTEGER,
    lithcode    INTEGER
);

-- ---------------------------------------------------------------- Logs

CREATE TABLE LOGDEF (
    abr         VARCHAR(20) NOT NULL,
    title       VARCHAR(39),
    units       VARCHAR(9),
    minval      DOUBLE PRECISION,
    maxval      DOUBLE PRECISION,
    aslog       VARCHAR(1),
    linecolour  INTEGER,
    PRIMARY KEY (abr)
);

CREATE TABLE LOG_CURVE (
    curve_id    INTEGER NOT NULL,
    well_id     INTEGER NOT NULL,
    abr         VARCHAR(20),
    PRIMARY KEY (curve_id)
);

CREATE INDEX LOG_CURVE_WELL ON LOG_CURVE (well_id, abr);

CREATE TABLE LOG_TRACE (
    curve_id    INTEGER NOT NULL,
    depth       DOUBLE PRECISION,
    trace_value DOUBLE PRECISION
);

CREATE INDEX LOG_TRACE_CURVE ON LOG_TRACE (curve_id, depth);

-- ---------------------------------------------------------------- Charts and templates

CREATE TABLE VXCHARTS (
    chart_id    INTEGER NOT NULL,
    owner       VARCHAR(9),
    global      VARCHAR(1),
    name        VARCHAR(81),
    project     VARCHAR(29),
    well_id     INTEGER,
    top_depth   DOUBLE PRECISION,
    base_depth  DOUBLE PRECISION,
    units       VARCHAR(1),
    scale       DOUBLE PRECISION,
    hdr_height  INTEGER,
    mono_lith   INTEGER,
    syn_sch     INTEGER,
    asyn_sch    INTEGER,
    interp_id   INTEGER,
    creator     INTEGER,
    created     DATE,
    modifier    INTEGER,
    modified    DATE,
    PRIMARY KEY (chart_id)
);

-- One chart of a project and name, letter case ignored, over all owners: two
-- programs saving the same name at once cannot both store it.
CREATE UNIQUE INDEX VXCHARTS_NAME ON VXCHARTS (UPPER(project), UPPER(name));

CREATE TABLE VXCHPANL (
    chart_id    INTEGER NOT NULL,
    panel_no    INTEGER NOT NULL,
    attributes  VARCHAR(255),
    PRIMARY KEY (chart_id, panel_no)
);

CREATE TABLE VXLOGTRC (
    CHART_ID    INTEGER NOT NULL,
    panel_no    INTEGER NOT NULL,
    trace_no    INTEGER NOT NULL,
    attributes  VARCHAR(255),
    PRIMARY KEY (CHART_ID, panel_no, trace_no)
);

CREATE TABLE VXCHCLIN (
    chart_id    INTEGER NOT NULL,
    line_no     INTEGER NOT NULL,
    red         INTEGER,
    green       INTEGER,
    blue        INTEGER,
    datum       VARCHAR(1),
    style       INTEGER,
    id          INTEGER,
    interp_id   INTEGER,
    surface     VARCHAR(1),
    width       DOUBLE PRECISION,
    plotends    INTEGER,
    label       VARCHAR(1),
    font_size   DOUBLE PRECISION,
    PRIMARY KEY (chart_id, line_no)
);

CREATE TABLE VXTEMPLT (
    temp_id     INTEGER NOT NULL,
    owner       VARCHAR(9),
    global      VARCHAR(1),
    name        VARCHAR(81),
    PRIMARY KEY (temp_id)
);

-- One template of a name per owner, letter case ignored.
CREATE UNIQUE INDEX VXTEMPLT_NAME ON VXTEMPLT (UPPER(owner), UPPER(name));

CREATE TABLE VXPANELS (
    temp_id     INTEGER NOT NULL,
    panel_no    INTEGER NOT NULL,
    attributes  VARCHAR(255),
    PRIMARY KEY (temp_id, panel_no)
);

CREATE TABLE VXLOGTPL (
    TEMP_ID     INTEGER NOT NULL,
    panel_no    INTEGER NOT NULL,
    trace_no    INTEGER NOT NULL,
    attributes  VARCHAR(255),
    PRIMARY KEY (TEMP_ID, panel_no, trace_no)
);

-- ---------------------------------------------------------------- Settings

CREATE TABLE PREF_SYSTEM (
    pref_key    VARCHAR(40) NOT NULL,
    pref_value  VARCHAR(255),
    PRIMARY KEY (pref_key)
);

CREATE TABLE PREF_USER (
    user_id     INTEGER NOT NULL,
    pref_key    VARCHAR(40) NOT NULL,
    pref_value  VARCHAR(1000),
    PRIMARY KEY (user_id, pref_key)
);

-- Named colours: category mnemonics, taxon group ids in decimal, reserved codes.
CREATE TABLE CATCOL (
    abr         VARCHAR(20) NOT NULL,
    red         INTEGER,
    green       INTEGER,
    blue        INTEGER,
    PRIMARY KEY (abr)
);

CREATE TABLE CHLABELS (
    global      VARCHAR(60) NOT NULL,
    local       VARCHAR(60),
    PRIMARY KEY (global)
);

CREATE TABLE VXSCALES (
    scale       INTEGER
);

-- ---------------------------------------------------------------- Users and disciplines

CREATE TABLE USERDEF (
    user_id     INTEGER NOT NULL,
    name        VARCHAR(25),
    abr         VARCHAR(5),
    disc        VARCHAR(10),
    user_priv   INTEGER,
    COLOUR      VARCHAR(19),
    PRIMARY KEY (user_id)
);

CREATE TABLE DISCS (
    disc_id     VARCHAR(1) NOT NULL,
    disc_name   VARCHAR(30),
    disc_abr    VARCHAR(5),
    disc_adj    VARCHAR(30),
    PRIMARY KEY (disc_id)
);
