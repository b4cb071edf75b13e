#pragma once
// The name record of one taxon (species) of the database: category, genus and
// species parts with their qualifiers, author and year, its external code and
// the taxa that synonymy schemes prefer to it.
#include <array>
#include <memory>
#include <string>

class Taxon {
public:
    // The fourteen name parts, by index.
    enum Part {
        Category = 0,
        PreGenusQualifier = 1,
        Genus = 2,
        PostGenusQualifier = 3,
        PreSubgenusQualifier = 4,
        Subgenus = 5,
        PostSubgenusQualifier = 6,
        PreSpeciesQualifier = 7,
        Species = 8,
        PostSpeciesQualifier = 9,
        PreSubspeciesQualifier = 10,
        Subspecies = 11,
        PostSubspeciesQualifier = 12,
        Author = 13,
    };
    static constexpr int partCount = 14;
    // Longest text each part holds; a longer value is cut.
    static constexpr std::array<std::size_t, partCount> partWidth = {5, 8, 30, 8, 8, 30, 8, 8, 30, 8, 8, 30, 8, 79};

    // Reads the taxon of a species id (nothing for 0). A taxon that is not in
    // the database keeps empty parts; one whose read failed (reported) says
    // so by readFailed and is no taxon to keep.
    explicit Taxon(int specId);
    ~Taxon();
    Taxon(const Taxon&) = delete;
    Taxon& operator=(const Taxon&) = delete;

    int id() const { return speciesId; }
    bool readFailed() const { return readFailed_; }
    const std::string& element(int index) const { return parts_[index]; }
    const std::string& category() const { return parts_[Category]; }

    // The printed name. withAuthor adds author and year; styleMarks puts a '\'
    // before every part at which italic starts or stops; abbreviateGenus writes
    // the genus as its initial (not for "spp."); withCode starts with the code
    // while taxonIdPrefix is on.
    std::string displayName(int withAuthor = 0, int styleMarks = 0, int abbreviateGenus = 0, int withCode = 0);
    // " author year"; empty without force when a pre-qualifier is set.
    std::string authorYearText(int force) const;
    // The code in a code set (SIPMCODE), read once per code set; 0 when none.
    int sipmCode(int codeSet);
    // The species or subspecies names a coiling direction: a word "sin",
    // "sinistral", "dex" or "dextral", or a mark "(s)" or "(d)", in any case.
    bool coilingSuffix() const;
    // ... and it is dextral ("dex", "dextral", "(d)").
    bool coilingMarker() const;
    // The alpha code; with afterColon, the text after its first ':' (when there is one).
    std::string codePart(int afterColon) const;

    // The taxa that the first and the second synonymy scheme prefer to this
    // one (owned; a taxon may be its own preferred taxon); null for none.
    Taxon* preferredTaxon() const { return preferred_.get(); }
    Taxon* secondPreferredTaxon() const { return secondPreferred_.get(); }
    void setPreferredTaxon(std::unique_ptr<Taxon> taxon) { preferred_ = std::move(taxon); }
    void setSecondPreferredTaxon(std::unique_ptr<Taxon> taxon) { secondPreferred_ = std::move(taxon); }

    int year = 0;
    int code = 0;
    int codeSet = 0;
    std::string alphaCode;
    int genusId = 0;
    int speciesId = 0;

private:
    void setPart(int index, const std::string& text);

    std::array<std::string, partCount> parts_;
    bool readFailed_ = false;
    std::unique_ptr<Taxon> preferred_;
    std::unique_ptr<Taxon> secondPreferred_;
};

// The name of a synonymy scheme (SYNSCH); empty when there is none.
std::string synonymySchemeName(int schemeId);
