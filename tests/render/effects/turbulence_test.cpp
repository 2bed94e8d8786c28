// Turbulence against the noise as SVG defines it, transcribed here on its
// own from the definition's pseudo-code (globals and all, as written
// there), and computed at the points the pixels stand for.
#include "effect_document.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace effects_test {
namespace {

namespace reference {

constexpr int BSize = 0x100;
constexpr int BM = 0xff;
constexpr int PerlinN = 0x1000;
// After init the first 256 entries are a permutation of 0..255, and the rest repeat its start. An
// entry plus a coordinate is at most 255 + 255 = 510, so noise2 can index with the sum without
// masking it.
int uLatticeSelector[BSize + BSize + 2];
// One set of unit vectors for each colour channel, indexed channel, lattice entry, then x or y.
double fGradient[4][BSize + BSize + 2][2];
struct StitchInfo {
    int nWidth, nHeight, nWrapX, nWrapY;
};

// RAND_m = RAND_a x RAND_q + RAND_r, which lets random() work modulo RAND_m without forming the
// full product.
constexpr long RAND_m = 2147483647, RAND_a = 16807, RAND_q = 127773, RAND_r = 2836;

// Brings any seed into 1..RAND_m - 1: 0 becomes 1 and -4 becomes 5. The generator has to be kept
// off 0, since random(0) gives RAND_m and random(RAND_m) gives RAND_m again, for ever.
long setup_seed(long lSeed)
{
    if (lSeed <= 0) lSeed = -(lSeed % (RAND_m - 1)) + 1;
    if (lSeed > RAND_m - 1) lSeed = RAND_m - 1;
    return lSeed;
}

// Gives RAND_a x lSeed modulo RAND_m, with intermediates that fit 32 signed bits. For 127773 the
// difference is 0 - 2836, and adding RAND_m makes it 2147480811, which is 16807 x 127773.
long random(long lSeed)
{
    long result = RAND_a * (lSeed % RAND_q) - RAND_r * (lSeed / RAND_q);
    if (result <= 0) result += RAND_m;
    return result;
}

// Fills both tables from one run of random numbers, so the order of the draws is part of the
// result: the gradients of all four channels first, x before y, then the shuffle. It must run
// before noise2 reads the globals.
void init(long lSeed)
{
    double s;
    int i, j, k;
    lSeed = setup_seed(lSeed);
    for (k = 0; k < 4; k++) {
        for (i = 0; i < BSize; i++) {
            uLatticeSelector[i] = i;
            // The remainder 0..511 becomes a component from -1 to 255/256; the vector is then
            // scaled to length 1.
            for (j = 0; j < 2; j++) fGradient[k][i][j] = double(((lSeed = random(lSeed)) % (BSize + BSize)) - BSize) / BSize;
            s = std::sqrt(fGradient[k][i][0] * fGradient[k][i][0] + fGradient[k][i][1] * fGradient[k][i][1]);
            fGradient[k][i][0] /= s;
            fGradient[k][i][1] /= s;
        }
    }
    // The loops above leave i at 256, so this shuffle runs from 255 down to 1, with k now holding
    // the entry being swapped.
    while (--i) {
        k = uLatticeSelector[i];
        uLatticeSelector[i] = uLatticeSelector[j = int((lSeed = random(lSeed)) % BSize)];
        uLatticeSelector[j] = k;
    }
    // Ascending order matters: at i = 256 and 257 the source is an entry this same loop wrote at i
    // = 0 and 1.
    for (i = 0; i < BSize + 2; i++) {
        uLatticeSelector[BSize + i] = uLatticeSelector[i];
        for (k = 0; k < 4; k++)
            for (j = 0; j < 2; j++) fGradient[k][BSize + i][j] = fGradient[k][i][j];
    }
}

// Rises from 0 to 1 with no slope at either end, so neighbouring cells join smoothly.
double s_curve(double t) { return t * t * (3. - 2. * t); }
double lerp(double t, double a, double b) { return a + t * (b - a); }

// Takes the dot product of each cell corner's gradient with the offset from that corner, then
// blends the four, along x first and then y.
double noise2(int nColorChannel, double vec[2], StitchInfo* pStitchInfo)
{
    int bx0, bx1, by0, by1, b00, b10, b01, b11;
    double rx0, rx1, ry0, ry1, *q, sx, sy, a, b, t, u, v;
    int i, j;
    // The offset makes int() round down for coordinates above -4096 too, and as a multiple of 256
    // it leaves the masked cell unchanged: -0.25 becomes 4095.75, cell 255, with 0.75 left over.
    t = vec[0] + PerlinN;
    bx0 = int(t) & BM;
    bx1 = (bx0 + 1) & BM;
    rx0 = t - int(t);
    rx1 = rx0 - 1.0;
    t = vec[1] + PerlinN;
    by0 = int(t) & BM;
    by1 = (by0 + 1) & BM;
    ry0 = t - int(t);
    ry1 = ry0 - 1.0;
    if (pStitchInfo != nullptr) {
        if (bx0 >= pStitchInfo->nWrapX) bx0 -= pStitchInfo->nWidth;
        if (bx1 >= pStitchInfo->nWrapX) bx1 -= pStitchInfo->nWidth;
        if (by0 >= pStitchInfo->nWrapY) by0 -= pStitchInfo->nHeight;
        if (by1 >= pStitchInfo->nWrapY) by1 -= pStitchInfo->nHeight;
    }
    bx0 &= BM;
    bx1 &= BM;
    by0 &= BM;
    by1 &= BM;
    // Two lookups hash a corner: x picks an entry, and that plus y picks the gradient's index.
    i = uLatticeSelector[bx0];
    j = uLatticeSelector[bx1];
    b00 = uLatticeSelector[i + by0];
    b10 = uLatticeSelector[j + by0];
    b01 = uLatticeSelector[i + by1];
    b11 = uLatticeSelector[j + by1];
    sx = s_curve(rx0);
    sy = s_curve(ry0);
    q = fGradient[nColorChannel][b00];
    u = rx0 * q[0] + ry0 * q[1];
    q = fGradient[nColorChannel][b10];
    v = rx1 * q[0] + ry0 * q[1];
    a = lerp(sx, u, v);
    q = fGradient[nColorChannel][b01];
    u = rx0 * q[0] + ry1 * q[1];
    q = fGradient[nColorChannel][b11];
    v = rx1 * q[0] + ry1 * q[1];
    b = lerp(sx, u, v);
    return lerp(sy, a, b);
}

double turbulence(int nColorChannel, double* point, double fBaseFreqX, double fBaseFreqY, int nNumOctaves,
                  bool bFractalSum, bool bDoStitching, double fTileX, double fTileY, double fTileWidth,
                  double fTileHeight)
{
    StitchInfo stitch;
    StitchInfo* pStitchInfo = nullptr;
    if (bDoStitching) {
        if (fBaseFreqX != 0.0) {
            // Stitching needs a whole number of cells across the tile, so the frequency moves to
            // the nearer neighbour by ratio. For 0.11 over 16 units the choices are 1/16 and 2/16;
            // 1.76 is more than 1.14, so 0.125 is taken.
            double fLoFreq = std::floor(fTileWidth * fBaseFreqX) / fTileWidth;
            double fHiFreq = std::ceil(fTileWidth * fBaseFreqX) / fTileWidth;
            if (fBaseFreqX / fLoFreq < fHiFreq / fBaseFreqX) fBaseFreqX = fLoFreq;
            else fBaseFreqX = fHiFreq;
        }
        if (fBaseFreqY != 0.0) {
            double fLoFreq = std::floor(fTileHeight * fBaseFreqY) / fTileHeight;
            double fHiFreq = std::ceil(fTileHeight * fBaseFreqY) / fTileHeight;
            if (fBaseFreqY / fLoFreq < fHiFreq / fBaseFreqY) fBaseFreqY = fLoFreq;
            else fBaseFreqY = fHiFreq;
        }
        pStitchInfo = &stitch;
        stitch.nWidth = int(fTileWidth * fBaseFreqX + 0.5f);
        stitch.nWrapX = int(fTileX * fBaseFreqX + PerlinN + stitch.nWidth);
        stitch.nHeight = int(fTileHeight * fBaseFreqY + 0.5f);
        stitch.nWrapY = int(fTileY * fBaseFreqY + PerlinN + stitch.nHeight);
    }
    double fSum = 0.0;
    double vec[2];
    vec[0] = point[0] * fBaseFreqX;
    vec[1] = point[1] * fBaseFreqY;
    // Each octave doubles the frequency and halves the weight.
    double ratio = 1;
    for (int nOctave = 0; nOctave < nNumOctaves; nOctave++) {
        if (bFractalSum) fSum += noise2(nColorChannel, vec, pStitchInfo) / ratio;
        else fSum += std::fabs(noise2(nColorChannel, vec, pStitchInfo)) / ratio;
        vec[0] *= 2;
        vec[1] *= 2;
        ratio *= 2;
        if (pStitchInfo != nullptr) {
            stitch.nWidth *= 2;
            stitch.nWrapX = 2 * stitch.nWrapX - PerlinN;
            stitch.nHeight *= 2;
            stitch.nWrapY = 2 * stitch.nWrapY - PerlinN;
        }
    }
    return fSum;
}

} // namespace reference

// The parameters the reference is computed with; they must agree with the filter drawn in the
// fixture for a comparison to mean anything. The name serves only the failure messages.
struct noise_case {
    const char* filter;
    long seed;
    double fx, fy;
    int octaves;
    bool fractal, stitch;
    int x0; // the region's left edge; it is 16 x 16 from y = 0
};

// The pixel the noise at a point makes: straight channels (fractal noise
// mapped from -1..1), premultiplied by the alpha, laid onto clear pixels.
px expected_pixel(const noise_case& c, int x, int y)
{
    // The tables are global and belong to one seed, so they are rebuilt for every pixel.
    reference::init(c.seed);
    // The noise is sampled at the pixel's whole coordinates, not at its centre.
    double point[2] = {double(x), double(y)};
    double v[4];
    for (int k = 0; k < 4; ++k) {
        const double s = reference::turbulence(k, point, c.fx, c.fy, c.octaves, c.fractal, c.stitch, c.x0, 0, 16, 16);
        v[k] = std::fmin(1.0, std::fmax(0.0, c.fractal ? (s + 1) / 2 : s));
    }
    const int a = int(v[3] * 255 + 0.5);
    auto colour = [&](double c) { return agg::int8u(std::min(a, int(c * v[3] * 255 + 0.5))); };
    // Blending onto clear pixels raises an alpha below 255 by one: 128 gives 255 - ((255 x 127) >>
    // 8) = 129, while 255 stays 255.
    return {colour(v[0]), colour(v[1]), colour(v[2]), agg::int8u(255 - ((255 * (255 - a)) >> 8))};
}

TEST(turbulence_primitive, matches_the_reference_noise_at_the_points_of_its_pixels)
{
    effect_document d("turbulence.svg", 48, 16);
    d.draw();
    const noise_case cases[] = {
        {"fractal", 7, 0.05, 0.08, 3, true, false, 0},
        {"turbulent", -4, 0.11, 0.11, 2, false, true, 20},
    };
    for (const noise_case& c : cases) {
        // Multiplying by 5 modulo 16 scatters the rows: the probes fall at y = 0, 15, 3, 12 and
        // 11.
        for (const int p : {0, 3, 7, 12, 15}) {
            const int x = c.x0 + p, y = (p * 5) % 16;
            const px want = expected_pixel(c, x, y);
            const px got = d.at(x, y);
            // Within one step of rounding in a channel.
            EXPECT_LE(std::abs(got.r - want.r), 1) << c.filter << " at " << x << ", " << y;
            EXPECT_LE(std::abs(got.g - want.g), 1) << c.filter << " at " << x << ", " << y;
            EXPECT_LE(std::abs(got.b - want.b), 1) << c.filter << " at " << x << ", " << y;
            EXPECT_LE(std::abs(got.a - want.a), 1) << c.filter << " at " << x << ", " << y;
        }
    }
}

TEST(turbulence_primitive, a_billion_octaves_draw_as_a_few_dozen_do)
{
    // The sum converges: octaves past the 24th add less than 2^-24.
    effect_document d("turbulence.svg", 48, 16);
    d.draw();
    // Seed 0 also exercises the seed's adjustment to 1. Without stitching the tile, and so x0, has
    // no effect on the sum.
    const noise_case endless{"endless", 0, 0.3, 0.3, 24, false, false, 40};
    const px want = expected_pixel(endless, 41, 2);
    const px got = d.at(41, 2);
    EXPECT_LE(std::abs(got.r - want.r), 1);
    EXPECT_LE(std::abs(got.a - want.a), 1);
}

} // namespace
} // namespace effects_test
