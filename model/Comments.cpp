/*
 * Loads a well's comments from the database into one list in depth order, and wraps their texts
 * for drawing. A load removes the comments of its kind, reads the well's samples, then turns each
 * row that has a text into a Comment, which takes its depth from its upper sample before it is
 * inserted. Wrapping is a separate step: format works on one comment with the caller's measure and
 * stores the lines and their count, from which displayLines answers.
 */
#include "model/Comments.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/Sample.h"
#include "model/SampleList.h"
#include "model/Well.h"

#include <algorithm>

// The lower sample starts equal to the upper one, so a comment is no interval until setLowerSample
// gives it another sample.
Comment::Comment(int upperSampleId, char kind, const std::string& analyst, const std::string& text)
    : upperSample_(upperSampleId), lowerSample_(upperSampleId), analyst_(analyst), text_(text), kind_(kind)
{
}

void Comment::setSampleInfo(float depth, const std::string& sampleType, const std::string& analyst)
{
    depth_ = depth;
    sampleType_ = sampleType.substr(0, 5);
    analyst_ = analyst;
}

int Comment::displayLines(bool depthsShown) const
{
    return depthsShown && isInterval() && lineCount_ < 2 ? 2 : lineCount_;
}

// Adds one character at a time and measures the whole line again. At 1 mm a character and a width
// of 5, "ab cde" fits as far as "ab cd"; the "e" then breaks it at the blank into "ab" and " cde",
// which is stored as "cde", and widest is 5.
bool Comment::format(const TextMeasure& measure, float width, float& widest)
{
    if (text_.size() > maxText) {
        reportDbError("Atempt to format comment longer than 1000 characters");
        // The cut changes the comment's own text, not just the copy that is wrapped.
        text_.resize(maxText);
    }
    std::string copy = text_;
    std::replace(copy.begin(), copy.end(), '\r', ' ');
    widest = 0.0f;
    std::vector<std::string> lines(1);
    auto fail = [this] {
        // Lines from an earlier formatting go too, so none made for another width stay behind.
        formatted_.reset();
        lineCount_ = 1;
        return false;
    };
    for (char c : copy) {
        if (c == '\n') {
            if (lines.size() == maxLines)
                return fail();
            lines.emplace_back();
            continue;
        }
        const std::string previous = lines.back();
        float lineWidth = 1.0e6f;
        if (previous.size() < maxText) {
            lines.back() += c;
            lineWidth = measure(lines.back());
        }
        if (lineWidth <= width) {
            widest = std::max(widest, lineWidth);
            continue;
        }
        // At the last blank after the first character, else between characters.
        std::size_t breakAt = previous.size();
        // The search ends at index 1: a line carried over from a break starts with the blank it
        // was broken at, and breaking there again would leave an empty line and carry the same
        // text on.
        for (std::size_t i = previous.size(); i-- > 1;)
            if (previous[i] == ' ') {
                breakAt = i;
                break;
            }
        lines.back() = previous.substr(0, breakAt);
        if (lines.size() == maxLines)
            return fail();
        lines.push_back(previous.substr(breakAt) + c);
    }
    std::string text;
    for (const std::string& line : lines) {
        std::size_t start = 0;
        // Drops the blank carried over at a break. The cast keeps bytes above 127, which a signed
        // char would make negative and so less than '!'.
        while (start < line.size() && static_cast<unsigned char>(line[start]) < '!')
            ++start;
        text += line.substr(start) + "\n";
    }
    formatted_ = std::move(text);
    lineCount_ = static_cast<int>(lines.size());
    return true;
}

// ---------------------------------------------------------------- list

CommentList::CommentList(int wellId, char unit) : wellId_(wellId), unit_(unit) {}

void CommentList::removeKind(char kind)
{
    std::erase_if(comments_, [kind](const std::unique_ptr<Comment>& c) { return c->kind() == kind; });
}

void CommentList::keepAnalysts(const std::vector<std::string>& abbreviations)
{
    // With no abbreviations every comment goes. A joined event comment is judged by the analyst of
    // its first text.
    std::erase_if(comments_, [&](const std::unique_ptr<Comment>& c) {
        return std::find(abbreviations.begin(), abbreviations.end(), c->analyst()) == abbreviations.end();
    });
}

// Uses the depth the comment has now, so placeAtSample must come first; a later setSampleInfo does
// not move it in the list.
void CommentList::insertByDepth(std::unique_ptr<Comment> comment)
{
    auto at = std::find_if(comments_.begin(), comments_.end(),
                           [&](const std::unique_ptr<Comment>& c) { return c->depth() > comment->depth(); });
    comments_.insert(at, std::move(comment));
}

void CommentList::placeAtSample(Comment& comment, SampleIdIndex& samples, int sampleId) const
{
    if (Sample* sample = samples.find(sampleId)) {
        comment.setSampleInfo(static_cast<float>(sample->getDepth(unit_)), sample->getType(), comment.analyst());
        return;
    }
    reportDbError("Failed to locate a sample in Comment list - setting depth to zero");
    comment.setSampleInfo(0.0f, "CU", comment.analyst());
}

std::vector<std::string> commentAnalysts(int wellId)
{
    const std::string sql = "SELECT DISTINCT u.abr FROM " + qualifyTableName("BCMMNTS") + " b," +
                            qualifyTableName("USERDEF") + " u " + " WHERE well_id= " + longToText(wellId) +
                            " AND b.analyst=u.user_id";
    std::vector<std::string> analysts;
    if (!forEachRow(sql, [&](const SqlQuery& row) { analysts.push_back(row.text(1)); }))
        analysts.clear();
    return analysts;
}

bool CommentList::loadBiostratComments(char discipline, int interpretationId)
{
    removeKind(discipline);
    // Serves only to look up samples: the comments copy the depth and type, so nothing points into
    // this well once the method ends.
    Well well(wellId_);
    well.loadSamples(0);
    SampleIdIndex samples(well.samples);
    const std::string sql = "SELECT usamp_id, lsamp_id, u.abr, comments FROM " + qualifyTableName("BCMMNTS") +
                            " c, " + qualifyTableName("USERDEF") + " u WHERE well_id =" + longToText(wellId_) +
                            " AND disc_id=" + quoteChar(discipline) + " AND interp_id=" +
                            longToText(interpretationId) +
                            " AND c.analyst=u.user_id ORDER BY usamp_id, c.analyst, lsamp_id, comments";
    // Columns are read in their order: a driver may not go back to one.
    return forEachRow(sql, [&](const SqlQuery& row) {
        const int upper = row.integer(1);
        const int lower = row.integer(2);
        const std::string analyst = row.text(3);
        const std::string text = row.exactText(4);
        if (text.empty())
            return;
        auto comment = std::make_unique<Comment>(upper, discipline, analyst, text);
        placeAtSample(*comment, samples, upper);
        comment->setLowerSample(lower);
        insertByDepth(std::move(comment));
    });
}

// The well must be the one the list was made for: the rows are chosen by wellId_, the depths come
// from the well's samples. With null nothing is loaded or removed.
bool CommentList::loadEventComments(Well* well, int interpretationId)
{
    if (!well)
        return true;
    removeKind('E');
    well->loadSamples(0);
    SampleIdIndex samples(well->samples);
    const std::string sql = "SELECT samp_id, u.abr, comments FROM " + qualifyTableName("EVENTS") + " e," +
                            qualifyTableName("USERDEF") + " u  WHERE well_id=" + longToText(wellId_) +
                            " AND interp_id=" + longToText(interpretationId) +
                            " AND comments is not null AND u.user_id=e.analyst"
                            " ORDER BY samp_id, ev_id, ev_type, e.analyst, comments";
    return forEachRow(sql, [&](const SqlQuery& row) {
        const int sampleId = row.integer(1);
        const std::string analyst = row.text(2);
        const std::string text = row.exactText(3);
        if (text.empty())
            return;
        auto same = std::find_if(comments_.begin(), comments_.end(), [&](const std::unique_ptr<Comment>& c) {
            return c->kind() == 'E' && c->upperSample() == sampleId;
        });
        if (same != comments_.end()) {
            // The line break counts as two characters: texts of 600 and 398 make exactly 1000 and
            // are joined, 600 and 399 are not. A text that does not fit is left out whole, and a
            // later, shorter one can still be added.
            const std::string joined = (*same)->text().substr(0, Comment::maxText) + "\r\n" + text;
            if (joined.size() <= Comment::maxText)
                (*same)->setText(joined);
            else
                reportDbError("Warning: event comments truncated");
            return;
        }
        auto comment = std::make_unique<Comment>(sampleId, 'E', analyst, text);
        placeAtSample(*comment, samples, sampleId);
        insertByDepth(std::move(comment));
    });
}
