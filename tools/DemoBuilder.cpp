/*
 * Runs the demo build as a chain of stages, each of which can end it with a message: check the
 * connection and the database kind, prepare the log folder, create the schema, then fill it. The
 * fill plans strata, taxa and wells in memory in a DemoWorld and then writes them as rows. The
 * same DemoWorld gathers the paths of files written and the summary counts. A DemoError during the
 * fill leads to one clean-up that rolls back, drops the tables and removes files and folders.
 */
#include "tools/DemoBuilder.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/SqlQuery.h"
#include "tools/DemoIntervalComments.h"
#include "tools/DemoModel.h"

#include <filesystem>

using namespace vxdemo;

namespace fs = std::filesystem;

// Matches the exact lower-case words; for other text *size keeps its old value, so a caller's
// default survives.
bool parseDemoSize(const std::string& text, DemoSize* size)
{
    if (text == "fixture")
        *size = DemoSize::Fixture;
    else if (text == "default")
        *size = DemoSize::Default;
    else if (text == "large")
        *size = DemoSize::Large;
    else
        return false;
    return true;
}

const char* demoSizeName(DemoSize size)
{
    switch (size) {
    case DemoSize::Fixture:
        return "fixture";
    case DemoSize::Large:
        return "large";
    default:
        return "default";
    }
}

namespace {

void fill(DemoWorld& world)
{
    buildStratigraphy(world);
    buildTaxonomy(world);
    planWells(world);
    world.summary.taxa = static_cast<int>(world.taxonomy.taxa.size());

    DemoSql sql;
    writeSettings(world, sql);
    writeLithologyCatalogue(world, sql);
    writeTaxonomy(world, sql);
    writeStratigraphy(world, sql);
    // After this commit a rollback alone can't undo the catalogues, so a failed build also has to
    // drop the tables.
    sql.commit();
    for (const WellPlan& w : world.wells)
        writeWell(world, sql, w);
    writeOperatorNotes(world, sql);
    writeCharts(world, sql);
    sql.commit();
}

// Removes the files written and the folders made for them (deepest first,
// each only when empty).
void removeFiles(const std::vector<std::string>& files, const std::vector<fs::path>& foldersMade)
{
    // The error_code overloads keep clean-up from throwing: a file already gone or a folder still
    // holding other files is passed over.
    std::error_code ec;
    for (const auto& f : files)
        fs::remove(f, ec);
    for (const auto& folder : foldersMade)
        fs::remove(folder, ec);
}

bool connectionAnswers()
{
    SqlQuery alive("SELECT 1");
    if (!alive.failed())
        return true;
    getDbErrorText();
    return false;
}

// A connection that was lost is made again, so that what was created can be
// dropped; false when the database cannot be reached.
bool reconnectIfLost()
{
    if (connectionAnswers())
        return true;
    if (!openConnection(nullptr))
        return false;
    detectDbmsKind();
    return connectionAnswers();
}

} // namespace

bool buildDemoDatabase(const DemoOptions& options, std::string* message, DemoSummary* summary)
{
    // Lets each early exit set the optional message and return false in one statement.
    auto fail = [&](const std::string& text) {
        if (message)
            *message = text;
        return false;
    };
    if (!isConnected())
        return fail("There is no connection to the database.");
    if (dbmsKind != SQLite && dbmsKind != MySql && dbmsKind != PostgreSQL)
        return fail("The demo database can be built on SQLite, MariaDB or MySQL, and PostgreSQL only.");

    std::vector<fs::path> foldersMade;
    if (!options.logFolder.empty()) {
        std::error_code ec;
        // Collects the missing folders before they are made, walking upwards: for /a/b/c where
        // only /a exists it holds /a/b/c, then /a/b, the deepest-first order removeFiles needs.
        for (fs::path p = fs::absolute(options.logFolder, ec); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
            foldersMade.push_back(p);
            // A root is its own parent, so without this a root that does not exist would loop for
            // ever.
            if (p == p.parent_path())
                break;
        }
        if (!fs::is_directory(options.logFolder, ec)) {
            if (!fs::create_directories(options.logFolder, ec) || ec) {
                removeFiles({}, foldersMade);
                return fail("Cannot create the log folder " + options.logFolder + ": " + ec.message());
            }
        }
    }

    std::string schemaMessage;
    SchemaResult created = createSchema(&schemaMessage);
    if (created != SchemaResult::Created) {
        removeFiles({}, foldersMade);
        // Tables found here belong to the user; this exit removes only the new folders and drops
        // nothing.
        if (created == SchemaResult::Exists || created == SchemaResult::Partial)
            return fail(schemaMessage + "\nThe demo is built only into a database without vxchart tables.");
        return fail(schemaMessage);
    }

    DemoWorld world(options);
    try {
        fill(world);
    } catch (const DemoError& e) {
        rollbackTransaction();
        std::string dropMessage = "The database cannot be reached to remove the vxchart tables.";
        // If reconnecting fails, the drop is skipped and dropMessage keeps its initial text for
        // the report below.
        bool dropped = reconnectIfLost() && dropSchemaTables(&dropMessage);
        removeFiles(world.files, foldersMade);
        std::string text = std::string("The demo database could not be built.\n") + e.what();
        text += dropped ? "\nThe vxchart tables were removed again." : "\n" + dropMessage;
        return fail(text);
    }
    // Reached only after a complete fill, so a failed build leaves the caller's summary untouched.
    if (summary)
        *summary = world.summary;
    if (message)
        *message = "Built the " + std::string(demoSizeName(options.size)) + " demo: " +
                   std::to_string(world.summary.wells) + " wells, " + std::to_string(world.summary.taxa) + " taxa, " +
                   std::to_string(world.summary.samples) + " samples, " +
                   std::to_string(world.summary.occurrences) + " occurrences, " +
                   std::to_string(world.summary.logValues) + " log values.";
    return true;
}
