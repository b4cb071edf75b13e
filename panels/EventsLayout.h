#pragma once
// The placing of the events panel's labels, apart from the panel so that it
// can be checked on plain numbers: events at one depth and of one kind share a
// label, a label wraps to the list column, and overlapping blocks are pushed
// apart a little at a time so that each stays as near its depth as it can.
#include <functional>
#include <string>
#include <vector>

// One listed event, in the well's order: its mapped depth, its page y, its
// kind, its sample's decimals, whether the standard holds it, and its text
// (qualifier and display name).
struct ListedEvent {
    float depth = 0.0f;
    float y = 0.0f;
    char kind = 'F';
    int decimals = 0;
    bool inStandard = false;
    std::string text;
};

// The events of one label. The text joins the events with ",|" (a place a
// line may break) and toggles highlighting with '\'.
struct EventLabel {
    float y = 0.0f;
    float depth = 0.0f;
    int decimals = 0;
    char kind = 'F';
    std::string text;
    int lines = 1;
    // The middle of its depth text, relative to the depth origin: it moves
    // with its name. Not written where the label before writes the same depth.
    float depthY = 0.0f;
    bool depthWritten = true;
};

// Events within 0.0001 of the previous one and of its kind join its label.
std::vector<EventLabel> groupEventLabels(const std::vector<ListedEvent>& events);
// Moves a label in front of a shallower one before it, until none is.
void sortLabelGroups(std::vector<EventLabel>& labels);
// Breaks the text into lines ("\n") no wider than the width where a break is
// allowed: at a '|' or line feed, its leading commas dropped. A single word
// wider than the width keeps a line of its own. Gives the number of lines.
std::string wrapEventLabel(const std::string& text, float width, const std::function<float(const std::string&)>& measure,
                           int& lines);
// The passes that push overlapping blocks apart: p the block tops, h their
// heights, each pass moving every block by 0.45 of its overlap with its
// neighbours, until no overlap exceeds 0.01 or 301 passes have run. After a
// pass that moved, `bound` keeps the blocks within their room. Fewer than
// three blocks are left as they are.
void relaxBlocks(std::vector<float>& p, const std::vector<float>& h,
                 const std::function<void(std::vector<float>&)>& bound);
// The list's labels between the page y of the panel's top and base.
void spreadEventLabels(std::vector<float>& p, const std::vector<float>& h, float top, float base);
// Labels (block tops p, heights h, in order) that still stand on each other
// are set apart from where they were placed first (at) as a depth's texts
// are, where the column from top to base holds them all; else each run of
// them is set apart within the room its neighbours leave it (taking in a
// neighbour's room where that leaves it less crowded), as far as that room
// allows and no further from where each was placed than rows may move; a
// run that its room cannot hold shares it alike, each label standing on the
// next by the same least amount. Where the column cannot hold them so, the gaps `touching` (each text
// against the next, none wider than h) are tried before the runs are.
void settleEventLabels(std::vector<float>& p, const std::vector<float>& at, const std::vector<float>& h, float top,
                       float base, const std::vector<float>& touching = {});
// Sets the labels apart where they stand on each other, each name with its
// depth text as one block: names clear of names, depth texts clear of depth
// texts, and no depth text beside another label's name, so that every name
// stands nearer its own depth than any other. A label that stands on its
// neighbour writes its depth on its name's row; where labels still stand on
// each other once set apart, every label does, and depth texts that their
// rows leave on each other are set apart where the depths written around
// them leave room. In, on the page: y the top of each name, depthY the y of
// its event (where its depth text is centred). Out: both relative to top,
// the page y of the column's top (base its foot); a label that writes no
// depth takes the depthY of the one that writes it.
void placeEventLabels(std::vector<EventLabel>& labels, float fontSize, float top, float base);
// The standard's names along the graph's top, G long, each as wide as a
// name's text is high. Where the passes leave names overlapping, they are
// pushed apart until none does, as long as they fit side by side.
void spreadStandardNames(std::vector<float>& q, float nameHeight, float graphLength);
