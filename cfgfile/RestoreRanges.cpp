/*
 * Joins neighbouring fields of the field map into runs to restore and cuts a run into block
 * writes. restoreRanges and isRestored both decide by copies(), so a change to that rule reaches
 * both. blockChanges then compares one such block in the two images.
 */
#include "RestoreRanges.h"

#include "FieldMap.h"

#include <QtGlobal>

#include <array>
#include <span>

namespace korv {

namespace {

constexpr int kBlockBytes = 8;

// Where the progress bar stands after each run; the runs come from the field
// map, so only their number is fixed here.
constexpr std::array kFullProgress{2, 3, 66, 100};
constexpr std::array kPartialProgress{3, 4, 66, 95, 100};

bool copies(Restore restore, bool includePower) {
    return restore == Restore::Both || (includePower && restore == Restore::Full);
}

}  // namespace

std::vector<RestoreRange> restoreRanges(bool includePower) {
    const std::span<const int> progress =
        includePower ? std::span<const int>(kFullProgress) : std::span<const int>(kPartialProgress);
    std::vector<RestoreRange> ranges;
    for (const Field& field : fieldMap()) {
        if (!copies(field.restore, includePower)) continue;
        const int last = field.offset + field.length - 1;
        // Only a field that starts right after the last run extends it, so map order matters: 0..7
        // then 8..9 gives 0..9, while a gap starts a new run.
        if (!ranges.empty() && ranges.back().last + 1 == field.offset) {
            ranges.back().last = last;
        } else {
            ranges.push_back({field.offset, last, 0});
        }
    }
    Q_ASSERT(ranges.size() == progress.size());
    // Where Q_ASSERT is compiled out, the double bound leaves surplus runs at progress 0.
    for (std::size_t i = 0; i < ranges.size() && i < progress.size(); ++i) {
        ranges[i].progress = progress[i];
    }
    return ranges;
}

bool isRestored(int offset, bool includePower) {
    for (const Field& field : fieldMap()) {
        if (offset >= field.offset && offset < field.offset + field.length) {
            return copies(field.restore, includePower);
        }
    }
    return false;
}

std::vector<RestoreBlock> blocksOfRun(int first, int last) {
    const int n = last - first + 1;
    const int whole = n / kBlockBytes;
    std::vector<RestoreBlock> blocks;
    for (int j = 0; j < whole; ++j) blocks.push_back({first + kBlockBytes * j, kBlockBytes});
    // For 0..19, n is 20 and whole is 2: after the blocks at 0 and 8, this adds 4 bytes at 16.
    blocks.push_back({first + kBlockBytes * whole, n - kBlockBytes * whole});
    return blocks;
}

bool blockChanges(const RestoreBlock& block, const EepromBytes& fileImage,
                  const EepromBytes& radioImage) {
    // Testing the count first keeps an empty block from asking either image for bytes.
    return block.count > 0 && fileImage.block(block.address, block.count) !=
                                  radioImage.block(block.address, block.count);
}

}  // namespace korv
