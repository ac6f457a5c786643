#pragma once

#include <QString>
#include <vector>

// The user's drawings, keyed by stock code, kept for the run.
class Tfmstk997 {
public:
    struct recordInfo {  // a line
        QString Code;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    struct recordRecInfo {  // a rectangle
        QString Code;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    struct recordTriInfo {  // a triangle
        QString Code;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, x3 = 0, y3 = 0;
    };

    std::vector<recordInfo> Lines;
    std::vector<recordRecInfo> Rectangles;
    std::vector<recordTriInfo> Triangles;
};

extern Tfmstk997* fmstk997;
