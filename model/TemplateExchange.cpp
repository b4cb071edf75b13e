/*
 * Moves chart templates between the database and template files. For an export, readStoredTemplate
 * fills a section and writeTemplateFileAt writes it out. For an import, importTemplateFile parses
 * the whole file first and importTemplateSections then passes each section to storeSection, which
 * has the user's references mapped, finds a free id and name and writes the rows together. One
 * outcome record travels through the import: it gathers the stored names and is marked as stopped
 * by the first section that cannot be stored, while templates stored before it remain.
 */
#include "model/TemplateExchange.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "db/TextUtils.h"
#include "model/DexProlog.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "model/TextLimit.h"
#include "model/Txgroup.h"
#include "platform/win/Files.h"
#include "platform/zapp/zMessage.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The highest temp_id that may be given out; 9999 itself is still accepted.
constexpr int templateIdLimit = 9999;
// Exclusive: the numbering of names stops at 998.
constexpr int uniqueNumberLimit = 999;
constexpr const char* importCaption = "Vxchart";

std::string table(const char* name) { return qualifyTableName(name); }

// Keeps empty fields, so that positions stay right: "a||b" gives "a", "" and "b", and an empty
// text gives one empty field. joinAll with the same separator restores the text.
std::vector<std::string> splitAll(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

std::string joinAll(const std::vector<std::string>& fields, char separator)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += separator;
        out += fields[i];
    }
    return out;
}

int groupIdOfName(const std::string& name) { return Txgroup(name, 0).id(); }

// The settings text of a taxon distribution panel: comma fields counted from 1.
struct TaxonSettings {
    std::vector<std::string> fields;
    int id(std::size_t n) const { return n <= fields.size() ? leadingInt(fields[n - 1]) : 0; }
    // Does not check the range. Call it only for a field where id(n) gave a value other than 0,
    // which proves that the field exists.
    void set(std::size_t n, int value) { fields[n - 1] = std::to_string(value); }
};

// Returns false so that storeSection can mark the import as stopped and leave in one statement.
bool abandon(TemplateImportOutcome& out)
{
    out.stopped = true;
    return false;
}

// Works in a fixed order: questions, id, name, then the rows. Nothing is written before
// writeAllOrNothing, so every earlier exit leaves the database as it was. Each false return has
// set out.stopped.
bool storeSection(zWindow* parent, const TemplateFileSection& section, const std::string& owner,
                  TemplateReferenceChooser& chooser, TemplateImportOutcome& out)
{
    struct Row {
        int panel;
        int trace;   // -1: the panel's attributes
        std::string text;
    };
    std::vector<Row> rows;
    // Kept apart from out until the template is stored, so that an abandoned template does not
    // report a reset.
    bool groupSetReset = false;
    // The questions come before any row is written: nothing is held locked while the user answers.
    for (const TemplateFilePanel& panel : section.panels) {
        if (panel.hasAttributes) {
            TaxonReferenceMapping mapped = mapTaxonReferences(panel.attributes, chooser);
            groupSetReset = groupSetReset || mapped.groupSetReset;
            // Measured after the mapping, because an id of this database can have more digits than
            // the one in the file: 7 replaced by 1234 adds three characters.
            if (characterCount(mapped.attributes) > templateTextLimit) {
                zMessage(parent,
                         "The attributes of panel number " + std::to_string(panel.number) + " of template \"" +
                             section.name + "\" grow longer than " + std::to_string(templateTextLimit) +
                             " characters with the chosen references. The template was not imported.",
                         importCaption, MB_OK | MB_ICONEXCLAMATION);
                return abandon(out);
            }
            if (mapped.keep)
                rows.push_back({panel.number, -1, mapped.attributes});
        }
        // Traces get their position in the panel as trace_no, counted from 0.
        for (std::size_t t = 0; t < panel.traces.size(); ++t)
            rows.push_back({panel.number, static_cast<int>(t), panel.traces[t]});
    }

    int id = 0;
    if (!forEachRow("SELECT MAX(temp_id) FROM " + table("VXTEMPLT"),
                          [&](const SqlQuery& row) { id = row.integer(1); }))
        return abandon(out);
    // One above the highest id in use, so gaps lower down are not filled. A highest id of 9999
    // gives 10000, which is refused.
    ++id;
    if (id > templateIdLimit) {
        reportDbError("Template ID too large in database. Please check CONTROL table or VXTEMPLT");
        return abandon(out);
    }
    // Holds the names of all owners in their exact letter case; the owner's own names are tested
    // again below without regard to case.
    std::set<std::string> taken;
    if (!forEachRow("SELECT name FROM " + table("VXTEMPLT"),
                  [&](const SqlQuery& row) { taken.insert(row.exactText(1)); }))
        return abandon(out);
    // The owner's names are unique in any letter case, as the database folds it.
    auto ownerHas = [&](const std::string& candidate, bool& has) {
        // The return value only tells whether the query ran; the answer is in has. A failed query
        // is thus not mistaken for a free name.
        has = false;
        return forEachRow("SELECT temp_id FROM " + table("VXTEMPLT") + " WHERE UPPER( owner ) = UPPER( " +
                              quoteText(owner) + " ) AND " + upperSql(" name ") + " = " +
                              upperSql(" " + quoteText(candidate) + " "),
                          [&](const SqlQuery&) { has = true; });
    };
    bool exhausted = false;
    std::string name;
    // Alternates between the two tests. If the owner has "CORE" and "Core" is imported, "Core"
    // passes the exact test but ownerHas finds it; it then joins the taken names, and the next
    // round offers "Core 1".
    for (bool has = true; has && !exhausted;) {
        name = uniqueTemplateName(section.name, taken, exhausted);
        if (!exhausted && !ownerHas(name, has))
            return abandon(out);
        taken.insert(name);
    }
    if (exhausted) {
        zMessage(parent, "You cannot add any more templates of this name", importCaption, MB_OK | MB_ICONINFORMATION);
        return abandon(out);
    }

    const std::string idText = longToText(id);
    // The template's own row comes first, followed by its panel and trace rows, which all carry
    // the same temp_id.
    std::vector<std::string> statements = {"INSERT INTO " + table("VXTEMPLT") +
                                           " (temp_id,global,owner,name) VALUES (" + idText + ",'Y'," +
                                           quoteText(owner) + "," + quoteText(name) + ")"};
    for (const Row& row : rows) {
        if (row.trace < 0)
            statements.push_back("INSERT INTO " + table("VXPANELS") + " (temp_id, panel_no, attributes) VALUES (" +
                                 idText + "," + intToText(row.panel) + "," + quoteText(row.text) + ")");
        else
            statements.push_back("INSERT INTO " + table("VXLOGTPL") +
                                 " (temp_id, panel_no, trace_no, attributes) VALUES (" + idText + "," +
                                 intToText(row.panel) + "," + intToText(row.trace) + "," + quoteText(row.text) + ")");
    }
    if (!writeAllOrNothing(statements))
        return abandon(out);
    // Reached only once every row is written, so the final message names no template that failed.
    out.storedNames.push_back(name);
    out.groupSetReset = out.groupSetReset || groupSetReset;
    return true;
}

// One box for the whole import, however many sections the file holds.
void showStoredNames(zWindow* parent, const std::vector<std::string>& names)
{
    constexpr std::size_t listed = 20;
    if (names.empty())
        return;
    if (names.size() == 1) {
        zMessage(parent, "Template saved as : " + names[0], importCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string text = std::to_string(names.size()) + " templates saved as :";
    for (std::size_t n = 0; n < names.size() && n < listed; ++n)
        text += "\n" + names[n];
    // With 23 names, 20 are listed and the last line reads "and 3 more".
    if (names.size() > listed)
        text += "\nand " + std::to_string(names.size() - listed) + " more";
    zMessage(parent, text, importCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace

bool readStoredTemplate(int templateId, TemplateFileSection& section)
{
    section = TemplateFileSection{};
    const std::string id = longToText(templateId);
    if (!forEachRow("SELECT name FROM " + table("VXTEMPLT") + " WHERE temp_id=" + id,
                  [&](const SqlQuery& row) { section.name = row.exactText(1); }))
        return false;
    if (!forEachRow("SELECT panel_no, attributes FROM " + table("VXPANELS") + " WHERE temp_id=" + id +
                      " ORDER BY panel_no",
                  [&](const SqlQuery& row) {
                      TemplateFilePanel panel;
                      panel.number = row.integer(1);
                      panel.hasAttributes = true;
                      panel.attributes = row.exactText(2);
                      section.panels.push_back(panel);
                  }))
        return false;
    // Without template traces in the database the section is complete with its panels, whose trace
    // lists stay empty.
    if (!logTemplateTraces)
        return true;
    // Runs after the panel query has ended, one query for each panel, and appends to the panels in
    // place.
    for (TemplateFilePanel& panel : section.panels)
        if (!forEachRow("SELECT trace_no, attributes FROM " + table("VXLOGTPL") + " WHERE temp_id=" + id +
                          " AND panel_no=" + intToText(panel.number) + " ORDER BY trace_no",
                      [&](const SqlQuery& row) { panel.traces.push_back(row.exactText(2)); }))
            return false;
    return true;
}

bool writeTemplateFileAt(const std::string& path, const TemplateFileSection& section, std::string* error)
{
    std::ostringstream prolog;
    writeDexProlog(prolog, "");
    std::ostringstream file;
    writeTemplateFile(file, prolog.str(), section);
    // Has to stay alive during the write, which is given a pointer into it.
    const std::string bytes = file.str();
    if (writeWholeFile(path, {{bytes.data(), bytes.size()}}))
        return true;
    const std::string refusal = outputFileRefusal(path);
    // error may be null for a caller that needs only the result.
    if (error)
        *error = refusal.empty() ? "Cannot write the file " + path + ": " + std::strerror(errno) : refusal;
    return false;
}

bool exportStoredTemplate(int templateId, const std::string& path, std::string* error)
{
    TemplateFileSection section;
    if (!readStoredTemplate(templateId, section)) {
        if (error)
            *error = "The template could not be read from the database.";
        return false;
    }
    return writeTemplateFileAt(path, section, error);
}

// Positions in the '|' fields count from 0, those in the comma list inside field 12 from 1.
// Ignoring the panel's own group clears keep, yet the remaining questions are still asked;
// ignoring any other reference writes 0 in its place.
TaxonReferenceMapping mapTaxonReferences(const std::string& attributes, TemplateReferenceChooser& chooser)
{
    TaxonReferenceMapping mapping;
    mapping.attributes = attributes;
    // Fields split at '|', an empty last one after a final '|' left out.
    std::vector<std::string> fields = splitAll(attributes, '|');
    // The rebuild below puts '|' after each field. Without this step "14|a|" would come back as
    // "14|a||".
    if (fields.size() > 1 && fields.back().empty())
        fields.pop_back();
    if (fields.empty() || fields[0] != std::to_string(taxonPanelType))
        return mapping;
    auto field = [&](std::size_t n) { return n < fields.size() ? fields[n] : std::string(); };
    const std::string title = field(11);

    // A field 18 that starts with 'G' proves that there are at least 19 fields, so field 15 can be
    // written.
    if (field(18).rfind('G', 0) == 0 && leadingInt(field(15)) != 0) {
        if (auto name = chooser.chooseGroup("Panel data", title, leadingInt(field(15)))) {
            fields[15] = std::to_string(groupIdOfName(*name));
            mapping.changed = true;
        } else {
            mapping.keep = false;
        }
    }
    TaxonSettings settings;
    // In a shorter text the settings stay empty, id(n) gives 0 for every position and none of
    // their questions is asked.
    if (fields.size() > 12)
        settings.fields = splitAll(fields[12], ',');
    bool settingsChanged = false;
    for (auto [n, kind] : {std::pair<std::size_t, const char*>{27, "Taxon Filter"}, {28, "Taxon Highlight"}}) {
        const int fileId = settings.id(n);
        if (fileId == 0)
            continue;
        auto name = chooser.chooseGroup(kind, title, fileId);
        settings.set(n, name ? groupIdOfName(*name) : 0);
        settingsChanged = true;
    }
    if (leadingInt(field(21)) != 0) {
        auto name = chooser.chooseGroupSet("Group Set", title);
        fields[21] = std::to_string(name ? getGroupSetId(*name) : 0);
        // Only Ignore counts as a reset; an OK without a choice gives an empty name, which is
        // still a value.
        mapping.groupSetReset = mapping.groupSetReset || !name;
        mapping.changed = true;
    }
    for (auto [n, kind] :
         {std::pair<std::size_t, const char*>{36, "% sum of Group Set"}, {52, "Group Set for colours"}}) {
        if (settings.id(n) == 0)
            continue;
        auto name = chooser.chooseGroupSet(kind, title);
        settings.set(n, name ? getGroupSetId(*name) : 0);
        mapping.groupSetReset = mapping.groupSetReset || !name;
        settingsChanged = true;
    }
    if (settingsChanged) {
        // Field 12 exists here, since a setting can only have changed if that field was split
        // above.
        fields[12] = joinAll(settings.fields, ',');
        mapping.changed = true;
    }
    if (mapping.changed) {
        mapping.attributes.clear();
        for (const std::string& f : fields)
            mapping.attributes += f + "|";
    }
    return mapping;
}

std::string uniqueTemplateName(const std::string& name, const std::set<std::string>& taken, bool& exhausted)
{
    exhausted = false;
    // An empty name comes back with exhausted false, so callers must test exhausted and not the
    // empty result.
    if (name.empty() || !taken.count(name))
        return name;
    for (int n = 1; n < uniqueNumberLimit; ++n) {
        const std::string suffix = " " + std::to_string(n);
        // The name gives way to the suffix: " 7" takes two characters from the limit and " 12"
        // takes three, so the cut is made anew for each number.
        const std::string candidate = limitCharacters(name, templateNameLimit - suffix.size()) + suffix;
        if (!taken.count(candidate))
            return candidate;
    }
    exhausted = true;
    return std::string();
}

TemplateImportOutcome importTemplateSections(zWindow* parent, const std::vector<TemplateFileSection>& sections,
                                             const std::string& owner, TemplateReferenceChooser& chooser)
{
    TemplateImportOutcome out;
    std::string upperOwner = owner;
    strToUpper(upperOwner);
    // storeSection reads the stored names afresh for each section, so two sections named "Core" in
    // one file become "Core" and "Core 1" where both names are free.
    for (const TemplateFileSection& section : sections)
        if (!storeSection(parent, section, upperOwner, chooser, out))
            break;
    // Also runs after a stop, to name the templates that were stored before it.
    showStoredNames(parent, out.storedNames);
    return out;
}

TemplateImportOutcome importTemplateFile(zWindow* parent, const std::string& path, const std::string& owner,
                                         TemplateReferenceChooser& chooser)
{
    TemplateImportOutcome out;
    std::ifstream in;
    openInputFile(in, path);
    TemplateFileContents contents;
    if (!in)
        contents.error = path + ": the file cannot be opened as a template file.";
    else
        contents = readTemplateFile(in, path);
    // Parsing is finished before anything is stored, so an error in the third section keeps the
    // first two out as well. A file that did not open takes the same way out.
    if (!contents.ok()) {
        zMessage(parent, contents.error + "\nNo template was imported.", importCaption, MB_OK | MB_ICONEXCLAMATION);
        out.stopped = true;
        return out;
    }
    return importTemplateSections(parent, contents.sections, owner, chooser);
}
