#pragma once
// Chart templates to and from template files (model/TemplateFile.h): the
// export of one stored template, and the import of a file's templates as new
// public templates of the importing user, with the taxon group and group set
// references of taxon distribution panels mapped onto this database.
#include "model/TemplateFile.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class zWindow;

// Reads a stored template: its name, its panels in panel order and, when the
// database keeps template traces, each panel's traces. Texts come as stored.
// False after the failure was reported (SQL text, then the driver's text).
bool readStoredTemplate(int templateId, TemplateFileSection& section);

// The whole file of a template (the DEX prolog with no scheme, then the
// section), written complete or not at all; false with the reason.
bool writeTemplateFileAt(const std::string& path, const TemplateFileSection& section, std::string* error);

// Both of the above; false after a reported failure or with the reason.
bool exportStoredTemplate(int templateId, const std::string& path, std::string* error);

// The user's answers to the reference questions of an import (the selection
// dialogs): no value is Ignore; a value is the chosen name, empty when OK was
// pressed without a choice.
class TemplateReferenceChooser {
public:
    virtual ~TemplateReferenceChooser() = default;
    virtual std::optional<std::string> chooseGroup(const std::string& referenceKind, const std::string& panelTitle,
                                                   int fileGroupId) = 0;
    virtual std::optional<std::string> chooseGroupSet(const std::string& referenceKind,
                                                      const std::string& panelTitle) = 0;
};

// Type code of the taxon distribution panel.
constexpr int taxonPanelType = 14;

struct TaxonReferenceMapping {
    bool keep = true;            // Ignore for the panel's own group leaves the panel out
    bool changed = false;
    bool groupSetReset = false;  // a group set reference was cleared by Ignore
    std::string attributes;      // rebuilt when changed, each field followed by '|'
};

// Asks for each group and group set reference that a taxon distribution
// panel's attributes text holds and writes the ids of this database's choices
// into it. Other texts come back unchanged.
TaxonReferenceMapping mapTaxonReferences(const std::string& attributes, TemplateReferenceChooser& chooser);

// The name for an imported template: the name itself when no stored template
// has it (exactly), else the name, a blank and the first number from 1 to 998
// that gives a free name, the name cut so that it fits the stored field. Empty
// with `exhausted` set when every one is taken. An empty name stays empty.
std::string uniqueTemplateName(const std::string& name, const std::set<std::string>& taken, bool& exhausted);

struct TemplateImportOutcome {
    std::vector<std::string> storedNames;   // in file order
    bool groupSetReset = false;   // in a stored template
    bool stopped = false;   // a failure or the name limit ended the import
};

// Stores each section as a new public template of the owner, one committed
// transaction each, and names the stored templates in one message at the end
// ("Template saved as : <name>" for one). The first failure is reported, rolls
// its section back and ends the import.
TemplateImportOutcome importTemplateSections(zWindow* parent, const std::vector<TemplateFileSection>& sections,
                                             const std::string& owner, TemplateReferenceChooser& chooser);

// Reads the file (only a regular file) and imports its sections; a file that
// cannot be read or that breaks the format imports nothing and says why.
TemplateImportOutcome importTemplateFile(zWindow* parent, const std::string& path, const std::string& owner,
                                         TemplateReferenceChooser& chooser);
