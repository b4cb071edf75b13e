#pragma once
// Chart and template names, projects and owners as VXCHARTS and VXTEMPLT hold
// them: a longer text is cut to its column, so whatever compares a name with
// the stored ones compares the cut form.
#include "model/TextLimit.h"

#include <string>

inline constexpr std::size_t storedNameLimit = 81;
inline constexpr std::size_t storedProjectLimit = 29;
inline constexpr std::size_t storedOwnerLimit = 9;

inline std::string storedNameForm(const std::string& name)
{
    return limitCharacters(name, storedNameLimit);
}

inline std::string storedProjectForm(const std::string& project)
{
    return limitCharacters(project, storedProjectLimit);
}

inline std::string storedOwnerForm(const std::string& owner)
{
    return limitCharacters(owner, storedOwnerLimit);
}
