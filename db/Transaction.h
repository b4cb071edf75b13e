#pragma once
// Writes that must land whole: a list of statements run in the open
// transaction and committed together, or none of them at all.
#include <string>
#include <vector>

// Commits; a commit the database refuses is rolled back and its reason
// reported. False then.
bool commitOrRollBack();

// Runs the statements in order and commits them. The first that fails is
// reported (its SQL text, then the driver's text) and the whole open
// transaction is rolled back, so that no later commit can store half of it.
bool writeAllOrNothing(const std::vector<std::string>& statements);
