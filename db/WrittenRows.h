#pragma once
// Whether the database holds what a transaction wrote, asked on a new session
// when the answer to its commit was lost with the connection: the commit may
// have reached the database before the connection went, or not.
#include <string>
#include <vector>

enum class WritesHeld {
    Held,     // every row the statements leave is stored as written, and no other
    NotHeld,  // the database holds something else
    Unknown,  // it could not be asked (why says what stood in the way)
};

// The statements are the transaction's INSERTs and DELETEs in the order they
// ran, in the program's own form: "INSERT INTO T (columns) VALUES (values)"
// and "DELETE FROM T [WHERE column = value AND ...]". Each row inserted and not
// deleted again must be stored with its values, and the rows that each DELETE
// removed must be, at most, the rows inserted after it. The reads wait for the
// lost session's transaction to end. Its failures are not reported.
WritesHeld writesHeld(const std::vector<std::string>& statements, std::string* why);
