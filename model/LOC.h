#pragma once
// One segment of a line of correlation of a well (between two LOCNODE rows):
// two depths (metres) joined to two values of a composite standard scale.
struct LOC {
    // After loading the first end is the deeper one.
    void orderEnds()
    {
        if (depth2 > depth1) {
            float d = depth1;
            depth1 = depth2;
            depth2 = d;
            float c = csu1;
            csu1 = csu2;
            csu2 = c;
        }
    }

    int interp_id = 0;
    int std_id = 0;
    float depth1 = 0, depth2 = 0;
    float csu1 = 0, csu2 = 0;
    int bnd = 0;
    unsigned char red = 0, green = 0, blue = 0;
    float lineWidth = 0.5f;
    int selected = 0;
};
