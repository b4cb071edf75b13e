#pragma once
// The template rows that the template dialogs list.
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

// The owner of a stored template; false when it cannot be read (reported)
// or there is no such template.
bool templateOwner(int templateId, std::string& owner);
