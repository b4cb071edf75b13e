#pragma once
// Rows of the database that the open chart draws and that are kept between
// its paints (taxa, abundance schemes, the event dictionary and its
// prefixes, colours, ...). A keeper registers itself when it is made: an
// open sets them all aside with the chart it replaces, so that the new chart
// reads what the database holds now, and puts them back or drops them with
// that chart. Rows kept for the program's run have no type here: the rows a
// chart draws are a ChartKept or ChartRows (this lifetime) or a LoadCache
// (model/LoadScope.h: one load's).
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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
    // Reads what every open reads whole, unless it is held; false when it
    // could not be read whole (said by the read).
    virtual bool readForOpen() { return true; }

protected:
    ChartCache();
    virtual ~ChartCache();
};

// The number of failed statements and fetches so far (db/Database.h).
long chartCacheFailures();

// A chart's state of rows, owned here: set aside by moving it out and
// leaving a fresh one. Its users fill it as they read and mark in it what
// was read whole. With an open read, every open calls it (it reads what the
// state does not hold yet; false when a read failed).
template <typename State>
class ChartKept : public ChartCache {
public:
    using OpenRead = bool (*)(State&);
    explicit ChartKept(OpenRead openRead = nullptr) : openRead_(openRead) {}

    State& operator*() { return live_; }
    const State& operator*() const { return live_; }
    State* operator->() { return &live_; }
    const State* operator->() const { return &live_; }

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
    bool readForOpen() override { return !openRead_ || openRead_(live_); }

private:
    State live_{};
    std::vector<State> kept_;
    OpenRead openRead_ = nullptr;
};

// Rows that are read whole or not at all: nothing is held until one read
// succeeded whole, and a read that failed (said by it) keeps nothing, so an
// empty list always means the database holds none.
template <typename Rows>
class ChartRows : public ChartCache {
public:
    enum class Read {
        WhenAsked,     // by the first get() of a chart, inside the open or the command that needs them
        AtEveryOpen,   // and by every open and template load, before their panels
    };
    // read(rows) fills rows from the database; false when it could not.
    ChartRows(Read when, std::function<bool(Rows&)> read) : when_(when), read_(std::move(read)) {}

    // The rows, read now when not held; null when they could not be read whole.
    const Rows* get()
    {
        if (!rows_) {
            const long failuresBefore = chartCacheFailures();
            Rows read;
            if (!read_(read) || chartCacheFailures() != failuresBefore)
                return nullptr;
            rows_ = std::move(read);
        }
        return &*rows_;
    }
    // The rows when held, never reading: what a paint draws from.
    const Rows* held() const { return rows_ ? &*rows_ : nullptr; }
    // The held rows, for a command that stored a change of them.
    Rows* heldForChange() { return rows_ ? &*rows_ : nullptr; }
    // Holds nothing, so that the next get() reads (a new connection).
    void forget() { rows_.reset(); }

    void setAside() override
    {
        kept_.push_back(std::move(rows_));
        rows_.reset();
    }
    void putBack() override
    {
        rows_ = std::move(kept_.back());
        kept_.pop_back();
    }
    void drop() override { kept_.pop_back(); }
    bool readForOpen() override { return when_ != Read::AtEveryOpen || get() != nullptr; }

private:
    Read when_;
    std::function<bool(Rows&)> read_;
    std::optional<Rows> rows_;
    std::vector<std::optional<Rows>> kept_;
};

// Every registered cache, set aside, put back or dropped together.
namespace chartCaches {
void setAside();
void putBack();
void drop();
// Reads what every open reads whole and is not held, until a read fails;
// false then (the failure said by the read).
bool readForOpen();
// Drops what every cache holds: the chart they were read for is gone.
void dropAll();
} // namespace chartCaches
