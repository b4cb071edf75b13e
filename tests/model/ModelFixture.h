#pragma once
// The schema fixture with the session of the administrator, and a small well
// that the data-model tests share: six samples, three analyses in two
// disciplines, a handful of taxa with a synonym, an abundance scheme.
#include "tests/support/SchemaFixture.h"

#include <string>

class ModelTest : public SchemaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Well 1 "Alpha 1" (code W-1):
    //   samples (id: top-base, type)   2: 1000-1010 CU, 3: 1100-NULL SC, 1: 1200-1210 CU,
    //                                  6: NULL-1210 xx, 4: 1300-1310 CO, 5: NULL-1400 LOG "GR"
    //   analyses 1 ADM 'M' no 1 (scheme 1), 2 MX 'M' no 2 (key MX/2), 3 JP 'P' no 1
    //   details  a1 on 2, 3, 1, 6, 4; a2 on 1; a3 on 2   (sample 5 has none)
    //   taxa     101 Globigerina bulloides d'Orbigny 1826, 102 Ammonia beccarii (Linnaeus) 1758,
    //            103 Globigerina falconensis, 104 Discoaster brouweri, 105 Globigerina diplostoma
    //            (a junior synonym of 101 in scheme 1)
    void buildWell();
    // Adds an occurrence row of well 1.
    void addOccurrence(int sampId, int analyId, int specId, const std::string& status = "I",
                       const std::string& identType = "P", const std::string& abund = "",
                       const std::string& caved = "N", const std::string& marker = "N", const std::string& medium = "1",
                       const std::string& coarse = "0", const std::string& fine = "0");
};
