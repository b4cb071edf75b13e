#pragma once
// The biostratigraphic comments of a well's disciplines and its event
// comments, each at the depth of its upper sample and kept in depth order,
// and the wrapping of a comment's text into lines of a given width. Read
// only: nothing here writes to the database.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Sample;
class SampleIdIndex;
class Well;

// The width (mm) of a line of text in the font the caller has chosen.
using TextMeasure = std::function<float(const std::string& line)>;

class Comment {
public:
    static constexpr std::size_t maxText = 1000;
    static constexpr int maxLines = 19;

    Comment(int upperSampleId, char kind, const std::string& analyst, const std::string& text);

    void setSampleInfo(float depth, const std::string& sampleType, const std::string& analyst);
    void setLowerSample(int sampleId) { lowerSample_ = sampleId; }
    void setText(const std::string& text) { text_ = text; }

    float depth() const { return depth_; }
    const std::string& sampleType() const { return sampleType_; }
    const std::string& analyst() const { return analyst_; }
    const std::string& text() const { return text_; }
    char kind() const { return kind_; }
    int upperSample() const { return upperSample_; }
    int lowerSample() const { return lowerSample_; }
    // Between two samples: only biostratigraphic comments can be.
    bool isInterval() const { return lowerSample_ != 0 && lowerSample_ != upperSample_; }
    // With depths shown an interval comment takes at least two lines.
    int displayLines(bool depthsShown) const;
    bool isModified() const { return false; }

    // Wraps the text into lines no wider than the width, breaking at the last
    // blank (or inside a word wider than the line); carriage returns count as
    // blanks. False when it takes more than 19 lines: the comment then has no
    // formatted text. The widest line that fitted is given back either way.
    bool format(const TextMeasure& measure, float width, float& widest);
    // The lines, each ended by a line feed; none before a formatting that worked.
    const std::optional<std::string>& formattedText() const { return formatted_; }
    int lineCount() const { return lineCount_; }

private:
    float depth_ = 0.0f;
    std::string sampleType_ = "CU";
    int upperSample_;
    int lowerSample_;
    std::string analyst_;
    std::string text_;
    int lineCount_ = 1;
    char kind_;
    std::optional<std::string> formatted_;
};

// The comments of one well, shallowest first (equal depths in the order of
// loading); owns them.
// The abbreviations of the analysts who wrote biostratigraphic comments for
// the well, in the database's order; empty after a failed query (reported).
std::vector<std::string> commentAnalysts(int wellId);

class CommentList {
public:
    // Depths are taken from the samples in the unit ('M' or 'F').
    CommentList(int wellId, char unit);

    // Replaces the comments of the discipline ('A', 'M', 'N', 'P') by those
    // stored for the well and version. False when the query failed (said).
    bool loadBiostratComments(char discipline, int interpretationId);
    // Replaces the event comments ('E'): one comment per sample, the texts of
    // its events joined up to 1000 characters. False when the query failed.
    bool loadEventComments(Well* well, int interpretationId);
    void removeKind(char kind);
    // Deletes every comment whose analyst is none of these (exact case).
    void keepAnalysts(const std::vector<std::string>& abbreviations);
    // Before the first comment that lies deeper; equal depths keep their order.
    void insertByDepth(std::unique_ptr<Comment> comment);

    const std::vector<std::unique_ptr<Comment>>& comments() const { return comments_; }
    int count() const { return static_cast<int>(comments_.size()); }
    int wellId() const { return wellId_; }

private:
    // The sample's depth and type; depth 0 and "CU" (said) when the well lacks it.
    void placeAtSample(Comment& comment, SampleIdIndex& samples, int sampleId) const;

    int wellId_;
    char unit_;
    std::vector<std::unique_ptr<Comment>> comments_;
};
