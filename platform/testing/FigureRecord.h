#pragma once
// A figure-shaped record for the binary-record tests and benchmarks: frames of points in
// nested dynamic arrays, a Double array, a fixed-length string and a string stored with a
// fixed length, as the figure files store them.
#include "platform/vb/Records.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

namespace testing_support {

struct RecordPoint {
    int16_t X = 0, Y = 0;
    int32_t Farbe = 0;
    uint8_t Status = 0;
    template <class A>
    void Fields(A& a) {
        a(X)(Y)(Farbe)(Status);
    }
};

struct RecordFrame {
    vb::VBArray<RecordPoint> Points;
    template <class A>
    void Fields(A& a) {
        a(Points);
    }
};

struct RecordFigure {
    vb::VBArray<RecordFrame> Frames;
    vb::VBArray<double> Parameters;
    vb::FixedString<3> Tag;
    std::string Note;
    template <class A>
    void Fields(A& a) {
        a(Frames)(Parameters)(Tag).Fixed(Note, 4);
    }
};

// `frames` frames of `points` points each (point k: k, -k, 3k, k mod 16) and 401 parameters.
inline RecordFigure MakeRecordFigure(int frames, int points) {
    RecordFigure f;
    f.Frames.ReDim(frames - 1);
    for (RecordFrame& fr : f.Frames) {
        fr.Points.ReDim(points - 1);
        int k = 0;
        for (RecordPoint& p : fr.Points) p = RecordPoint{int16_t(k), int16_t(-k), k * 3, uint8_t(k & 15)}, ++k;
    }
    f.Parameters.ReDim(400);
    return f;
}

} // namespace testing_support
