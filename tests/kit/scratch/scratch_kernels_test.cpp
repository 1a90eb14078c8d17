// The vector blend kernels against their plain versions: every length around the vector widths, every
// alignment, saturation both ways and a weighed change.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kit/scratch/scratch_kernels.h"

using namespace Velmora;

// The same cases run twice: built as they ship, and without SSE2 (the portable path).
#ifdef SCRATCH_PORTABLE_KERNELS
#define KERNELS ScratchKernelsPortable
#else
#define KERNELS ScratchKernels
#endif

namespace {

TEST(KERNELS, BlendsMatchThePlainVersions) {
    std::mt19937 rng(5);
    auto bytes = [&](size_t n, int kind) {
        std::vector<uint8_t> v(n);
        for (auto& b : v) {
            // Mixed, near full (sums saturate), and zero amounts that leave texels alone.
            b = static_cast<uint8_t>(kind == 0 ? rng() % 256 : (kind == 1 ? 200 + rng() % 56 : (rng() % 4 ? 0 : rng() % 256)));
        }
        return v;
    };
    for (int n = 0; n <= 100; ++n) {
        for (int offset : {0, 1, 7}) {
            for (int kind = 0; kind < 3; ++kind) {
                SCOPED_TRACE(testing::Message() << "length " << n << " offset " << offset << " kind " << kind);
                const std::vector<uint8_t> row = bytes(n + offset, kind), amount = bytes(n + offset, rng() % 3),
                                           weight = bytes(n + offset, 0);
                for (bool add : {true, false}) {
                    std::vector<uint8_t> a = row, b = row, c = row, d = row;
                    const uint32_t fast = add ? kernels::AddSaturate(a.data() + offset, amount.data() + offset, n)
                                              : kernels::SubSaturate(a.data() + offset, amount.data() + offset, n);
                    const uint32_t plain = add ? kernels::scalar::Saturate<true>(b.data() + offset, amount.data() + offset, n)
                                               : kernels::scalar::Saturate<false>(b.data() + offset, amount.data() + offset, n);
                    EXPECT_EQ(a, b);
                    EXPECT_EQ(fast, plain);
                    uint32_t fastTotal = 7, plainTotal = 7;  // added to, not replaced
                    const uint64_t fastWeighted =
                        add ? kernels::SaturateWeighted<true>(c.data() + offset, amount.data() + offset, weight.data() + offset, n, fastTotal)
                            : kernels::SaturateWeighted<false>(c.data() + offset, amount.data() + offset, weight.data() + offset, n, fastTotal);
                    const uint64_t plainWeighted =
                        add ? kernels::scalar::SaturateWeighted<true>(d.data() + offset, amount.data() + offset, weight.data() + offset, n, plainTotal)
                            : kernels::scalar::SaturateWeighted<false>(d.data() + offset, amount.data() + offset, weight.data() + offset, n, plainTotal);
                    EXPECT_EQ(c, a);
                    EXPECT_EQ(fastTotal, plain + 7);
                    EXPECT_EQ(plainTotal, plain + 7);
                    EXPECT_EQ(fastWeighted, plainWeighted);
                    // Texels in front of the row stay as they were.
                    EXPECT_TRUE(std::equal(a.begin(), a.begin() + offset, row.begin()));
                }
            }
        }
    }
}

TEST(KERNELS, LongRowsKeepExactTotals) {
    // Rows as wide as the widest mask: the vector accumulators must not overflow.
    const int n = 16384;
    std::vector<uint8_t> row(n, 0), amount(n, 255), weight(n, 255);
    uint32_t total = 0;
    EXPECT_EQ(kernels::SaturateWeighted<true>(row.data(), amount.data(), weight.data(), n, total), uint64_t{255} * 255 * n);
    EXPECT_EQ(total, 255u * n);
    EXPECT_EQ(kernels::SubSaturate(row.data(), amount.data(), n), 255u * n);
    EXPECT_EQ(kernels::AddSaturate(row.data(), amount.data(), n), 255u * n);
}

}  // namespace
