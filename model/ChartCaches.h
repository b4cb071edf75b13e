#pragma once
// Rows of the database that the open chart draws and that are kept between
// its paints (taxa, abundance schemes, the event dictionary and its
// prefixes, ...). Each keeper registers itself once; an open sets them all
// aside with the chart it replaces, so that the new chart reads what the
// database holds now, and puts them back or drops them with that chart.
#include <memory>
#include <vector>

class ChartCache {
public:
    ChartCache(const ChartCache&) = delete;
    ChartCache& operator=(const ChartCache&) = delete;

    // Takes what is kept out of use, leaving nothing kept.
    virtual void setAside() = 0;
    // Deletes what was read since the last setAside and takes back what it set aside.
    virtual void putBack() = 0;
    // Deletes what the last setAside took out.
    virtual void drop() = 0;

protected:
    ChartCache();
    virtual ~ChartCache();
};

// A cache whose contents are one value: set aside by moving it out and
// leaving a fresh one.
template <typename State>
class KeptState : public ChartCache {
public:
    explicit KeptState(State& live) : live_(live) {}

    void setAside() override
    {
        kept_.push_back(std::move(live_));
        live_ = State{};
    }
    void putBack() override
    {
        live_ = std::move(kept_.back());
        kept_.pop_back();
    }
    void drop() override { kept_.pop_back(); }

private:
    State& live_;
    std::vector<State> kept_;
};

// Every registered cache, set aside, put back or dropped together.
namespace chartCaches {
void setAside();
void putBack();
void drop();
} // namespace chartCaches
