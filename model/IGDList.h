#pragma once
// The interpreted records of one IGD type for one well and interpretation, in
// order of top depth. The list owns its records; they are visited with the
// list's cursor (rewind, then next until null).
#include "model/IGDBase.h"
#include "model/OwningList.h"

#include <string>
#include <vector>

class SQPickList;
class Well;

class IGDList : public OwningList<IGDBase> {
public:
    // Loads the records of a type: zones (2, 3, 4, 10) within a hierarchy
    // range, and for type 4 of the given schemes only; interpreted lithology
    // (12), qualifiers (13), palaeoenvironment intervals (5, of one scheme
    // when envSchemeId > 0), casing (11) and seismic markers (14). Depths are
    // held in the unit letter's unit ('M' or 'F'). Zones that reach a sample
    // that is gone, or (but in an elevation well) whose top lies below their
    // base, are left out before ordering and named in a warning, so that they
    // hide no other zone. Without a well the list stays empty.
    IGDList(int igdType, int lowestLevel, int highestLevel, Well* well, char units, int envSchemeId,
            int interpId, const int* schemeIds = nullptr, int schemeCount = 0);
    // The scheme spans of a biozone column: one zone per stretch of the well
    // that one scheme covers in the given lists, named after the scheme.
    IGDList(IGDList* const* lists, int listCount);
    // The sequence zones of a well: one wherever a term's upper and lower ages
    // are both picked. Level 0 takes the terms of every level, else only the
    // terms of that level.
    IGDList(SQPickList& picks, Well* well, int interpId, int level);

    // Puts a record at its place and takes it over; true when inserted. With
    // checkOverlap, zones of types 2, 3 and 4 that overlap a record already in
    // the list are refused and stay with the caller.
    bool insertSorted(IGDBase* record, int checkOverlap);
    // Takes the record out and destroys it; the list is then modified.
    // False when the list does not hold it.
    bool removeRecord(IGDBase* record);

    int count() const { return count_; }
    int getType() const { return igdType_; }
    int getWellId() const { return wellId_; }
    char getUnits() const { return units_; }
    int getInterpId() const { return interpId_; }
    int isModified() const { return modified_; }
    void setModified(int flag) { modified_ = flag; }

    // Rewrites the well's interpreted lithology (type 12) or qualifier (type
    // 13) rows from a modified list, all in one transaction. A unit letter
    // other than 0 and the list's own converts depths by it and forces the
    // rewrite. Returns true when the rows are stored (or nothing needed
    // saving); false when the save was refused or failed, in which case the
    // user has been told, nothing was written and the list stays modified.
    bool saveLithology(char unitLetter);
    // The statements of that rewrite (none when nothing needs saving), added
    // to `statements`, for a caller that writes them with others in one
    // transaction. False when the list is refused (the user has been told).
    bool lithologyStatements(char unitLetter, std::vector<std::string>& statements);

    // Removes and destroys the zones (types 2, 3, 10, 41-44) and
    // palaeoenvironment intervals whose top or base sample the well does not
    // have, and warns about them.
    void removeZonesWithMissingSamples(Well* well);

private:
    void loadZones(Well* well, int lowestLevel, int highestLevel, const int* schemeIds, int schemeCount);
    void loadIntervalLithology();
    void loadQualifiers();
    void loadEnvironments(Well* well);
    void loadCasingOrMarkers();
    bool refuseBadIntervals();

    int igdType_;
    int count_ = 0;
    int wellId_ = 0;
    char units_ = 'M';
    int modified_ = 0;
    int envSchemeId_ = 0;
    int interpId_ = 0;
    // Interval and qualifier depths of an elevation well are held negated,
    // as the panel's range is.
    bool elevationWell_ = false;
};
