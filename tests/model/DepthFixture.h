/*
 * Turns plain numbers into INSERT statements, so that a test can lay out the depth data of a well
 * in a few calls. SetUp runs the base fixture first and then gives three chart globals fixed
 * values. The add helpers write straight to the tables under the well id they are given. Texts go
 * into the SQL as they are, so a name with a single quote would break the statement.
 */
#pragma once
// Wells with hand-made depth data (samples, TVD and two-way-time tables, core
// shifts, lines of correlation, strontium ages, zones and picks) for the
// depth-service and well-cache tests.
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "tests/model/ModelFixture.h"

#include <string>
#include <utility>
#include <vector>

class DepthTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        CH_CORECR = CH_OTHERCR = 0;
        CH_UNITS = 'M';
    }

    static std::string num(double v) { return doubleToText(v); }
    static std::string id(int v) { return std::to_string(v); }

    // A well row and its identity; numbers are the header's sea level, sea bed, ...
    void addWell(int wellId, const std::string& name, char type = 'W', double rte = 0, double sl = 0, double sb = 0,
                 int datum = 1, double td = 0, char units = 'M', double kicko = 0)
    {
        // The two rows are joined by the code made from the id: well 7 has C7 in both. A second
        // call with the same id would repeat that code.
        run("INSERT INTO WELLS (well_code, well_name, type, units, datum, rte, sl, sb, td, kicko) VALUES ('C" +
            id(wellId) + "', '" + name + "', '" + type + "', '" + units + "', " + id(datum) + ", " + num(rte) + ", " +
            num(sl) + ", " + num(sb) + ", " + num(td) + ", " + num(kicko) + ")");
        run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (" + id(wellId) + ", 'C" + id(wellId) + "')");
    }
    // A sample whose top and base lie at the depth.
    void addSample(int wellId, int sampId, double depth, const std::string& type)
    {
        run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (" + id(sampId) + ", " +
            id(wellId) + ", " + num(depth) + ", " + num(depth) + ", '" + type + "')");
    }
    // The column names must stand in the order of the pair. addTvd with {1000, 950} writes ddepth
    // 1000 and tvdepth 950; each pair is a row of its own.
    void addPairs(const std::string& table, const std::string& columns, int wellId,
                  const std::vector<std::pair<double, double>>& pairs)
    {
        for (auto [a, b] : pairs)
            run("INSERT INTO " + table + " (well_id, " + columns + ") VALUES (" + id(wellId) + ", " + num(a) + ", " +
                num(b) + ")");
    }
    void addTvd(int wellId, const std::vector<std::pair<double, double>>& pairs)
    {
        addPairs("WELLTVD", "ddepth, tvdepth", wellId, pairs);
    }
    void addNode(int wellId, int interp, double depth, double csu, int bnd)
    {
        run("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (" + id(wellId) + ", " + id(interp) +
            ", " + num(depth) + ", " + num(csu) + ", " + id(bnd) + ")");
    }
    // The interp_id is fixed at 0 here, whereas addNode takes it from the caller.
    void addLoc(int wellId)
    {
        run("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (" + id(wellId) +
            ", 0, 7, 200, 10, 20, 0.75)");
    }
    // The ratio is the same in each row; only the ages tell the rows apart.
    void addSrAge(int wellId, int sampId, int interp, double age, double below)
    {
        run("INSERT INTO VXSSR (well_id, samp_id, interp_id, ratio, age, age_below) VALUES (" + id(wellId) + ", " +
            id(sampId) + ", " + id(interp) + ", 0.7085, " + num(age) + ", " + num(below) + ")");
    }
};
