#pragma once
// The stored templates as the template dialogs list and change them.
#include <string>
#include <vector>

struct ListedTemplate {
    int id = 0;
    std::string owner;
    std::string name;
    char global = 'N';
};

// The user's own templates and every public one, by name (save as and open
// template). False after a reported failure, the list then empty.
bool listVisibleTemplates(const std::string& user, std::vector<ListedTemplate>& list);

// The owner of a stored template, where `found` says there is one; false
// after a reported failure.
bool templateOwner(int templateId, std::string& owner, bool& found);

// The user's own templates (everyone's for a Super user), by name, with their
// Public flags. False after a reported failure, the list then unchanged.
bool listOwnedTemplates(const std::string& user, bool everyone, std::vector<ListedTemplate>& list);

// Whether another template of the owner has the name in any letter case;
// false after a reported failure.
bool otherTemplateNamed(int templateId, const std::string& owner, const std::string& name, bool& taken);

// The changes run in the open transaction and are committed whole, or rolled
// back with the failure reported.
bool renameStoredTemplate(int templateId, const std::string& name);
bool setStoredTemplatePublic(int templateId, bool isPublic);
// The template with its panels and, when the trace table exists, its log traces.
bool deleteStoredTemplate(int templateId, bool withLogTraces);
