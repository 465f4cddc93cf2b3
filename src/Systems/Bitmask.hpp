#pragma once
// Bitmask: a bit set of fixed length on which the board games' bit boards stand. Bit b lives in word b / 64 at
// position b % 64; the unused high bits of the last word are always 0, so whole-word operations see real bits only.
// A Bitmask is a value: copies are independent (unlike the shared-array copies of the original design, which made
// a shift by 0 alias its source; here every result is a mask of its own).

#include <cstdint>
#include <string>
#include <vector>

namespace Zintworks::ZintTools {

class Bitmask {
public:
    static constexpr int BitsPerElement = 64;

    // At least one bit; std::out_of_range "Bit count must be greater than zero." otherwise.
    explicit Bitmask(int bitCount);

    int BitCount() const { return bitCount_; }
    // std::invalid_argument "Bitmasks must be of the same size." for another length.
    void Assign(const Bitmask& other);
    static std::pair<int, int> GetIndices(int bit) { return {bit / BitsPerElement, bit % BitsPerElement}; }

    // std::out_of_range for a bit outside [0, BitCount).
    void SetBit(int bit);
    void UnsetBit(int bit);
    void ToggleBit(int bit);
    bool GetBit(int bit) const;

    bool IsZero() const;
    int CountSetBits() const;
    // A negative shift goes the other way; bits shifted past either end are dropped.
    Bitmask ShiftLeft(int shift) const;
    Bitmask ShiftRight(int shift) const;
    Bitmask operator<<(int shift) const { return ShiftLeft(shift); }
    Bitmask operator>>(int shift) const { return ShiftRight(shift); }
    Bitmask operator|(const Bitmask& other) const;
    Bitmask operator&(const Bitmask& other) const;
    Bitmask operator^(const Bitmask& other) const;
    Bitmask operator~() const;
    bool operator==(const Bitmask& other) const { return bitCount_ == other.bitCount_ && words_ == other.words_; }
    int GetHashCode() const;
    // BitCount characters, bit 0 first.
    std::string ToString() const;
    const std::vector<std::uint64_t>& Words() const { return words_; }

private:
    void Check(int bit, const char* what) const;
    void ClearUnused();
    int bitCount_;
    std::vector<std::uint64_t> words_;
};

// Bits of plain integers.
struct BitUtil {
    static int NumberOfSetBits(std::uint32_t value);
    static int NumberOfSetBits(std::uint64_t value);
    // The n lowest bits set: 0 for n <= 0, all 64 for n >= 64.
    static std::uint64_t SetFirstNBits(int n);
};

} // namespace Zintworks::ZintTools
