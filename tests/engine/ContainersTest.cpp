// TMap's place order (it reaches the save file) and TArray's removals.
#include "engine/Containers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using FStringMap = TMap<FString, FString>;

// "key=value;" for every pair, in iteration order.
std::string Dump(const FStringMap& Map)
{
	std::string Out;
	for (const auto& Pair : Map)
	{
		Out += Pair.Key.ToUtf8() + "=" + Pair.Value.ToUtf8() + ";";
	}
	return Out;
}

// The starting point of the place tests: a, b and c in places 0, 1 and 2, with none freed.
FStringMap Abc()
{
	FStringMap Map;
	Map.Add(u"a", u"1");
	Map.Add(u"b", u"2");
	Map.Add(u"c", u"3");
	return Map;
}
}

TEST(TMapTest, PlaceOrderFollowsAddRemoveAndReAdd)
{
	// Freed places are reused last in, first out. Removing a and then c frees places 0 and 2; d
	// then takes 2 and e takes 0, which reads e, b, d.
	struct FCase
	{
		const char* Name;
		void (*Steps)(FStringMap&);
		const char* Expected;
	} Cases[] = {
		{"insertion order", [](FStringMap&) {}, "a=1;b=2;c=3;"},
		{"a new key takes the freed place", [](FStringMap& M) { M.Remove(u"b"), M.Add(u"d", u"4"); },
			"a=1;d=4;c=3;"},
		{"the most recently freed place first",
			[](FStringMap& M) { M.Remove(u"a"), M.Remove(u"c"), M.Add(u"d", u"4"), M.Add(u"e", u"5"); },
			"e=5;b=2;d=4;"},
		{"past the freed places, at the end",
			[](FStringMap& M) { M.Remove(u"b"), M.Add(u"d", u"4"), M.Add(u"e", u"5"); }, "a=1;d=4;c=3;e=5;"},
		{"a key added again keeps its place, takes the new case and value",
			[](FStringMap& M) { M.Add(u"A", u"9"); }, "A=9;b=2;c=3;"},
		{"re-adding does not use a freed place",
			[](FStringMap& M) { M.Remove(u"a"), M.Add(u"C", u"7"), M.Add(u"d", u"4"); }, "d=4;b=2;C=7;"},
		{"removing a missing key frees nothing",
			[](FStringMap& M) { M.Remove(u"zz"), M.Add(u"d", u"4"); }, "a=1;b=2;c=3;d=4;"},
		{"removed, then added again: the same place",
			[](FStringMap& M) { M.Remove(u"a"), M.Add(u"a", u"x"); }, "a=x;b=2;c=3;"},
		{"empty forgets the places", [](FStringMap& M) { M.Remove(u"b"), M.Empty(), M.Add(u"d", u"4"); }, "d=4;"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FStringMap Map = Abc();
		Case.Steps(Map);
		EXPECT_EQ(Dump(Map), Case.Expected);
	}
}

TEST(TMapTest, LookupIgnoresAsciiCaseOnly)
{
	FStringMap Map;
	Map.Add(u"Pet", u"Cat");
	ASSERT_NE(Map.Find(u"PET"), nullptr);
	const auto* FoundPet = Map.Find(u"pEt");
	ASSERT_NE(FoundPet, nullptr);
	EXPECT_TRUE(FoundPet->Equals(u"Cat"));
	EXPECT_TRUE(Map.Contains(u"pet"));
	EXPECT_EQ(Map.Num(), 1);
	// Only ASCII letters fold: a Latin-1 capital is another key.
	Map.Add(u"\u00C9t\u00E9", u"1");
	EXPECT_FALSE(Map.Contains(u"\u00E9t\u00E9"));
	EXPECT_EQ(Map.Remove(u"PET"), 1);
	EXPECT_EQ(Map.Remove(u"PET"), 0);
	// FindRef on a missing key gives an empty value, where Find gives a null pointer.
	EXPECT_TRUE(Map.FindRef(u"pet").IsEmpty());
	EXPECT_EQ(Map.Num(), 1);
}

namespace
{
// Counts the key comparisons a map makes.
struct FCountingKeyFuncs
{
	// Static, because the map calls these functions on the type and not on an object. All maps
	// with this type share the count, so a test sets it to 0 first.
	static inline int64 Comparisons = 0;
	static bool Matches(const FString& A, const FString& B)
	{
		++Comparisons;
		return FCaseInsensitiveKeyFuncs::Matches(A, B);
	}
	// Keys that Matches calls equal must have equal hashes, or a key in another case would be
	// missed; both functions therefore pass on to the same type.
	static uint32 GetKeyHash(const FString& Key) { return FCaseInsensitiveKeyFuncs::GetKeyHash(Key); }
};

// The place rules written out the plain way, with a scan of every place per key.
class FReferenceMap
{
public:
	void Add(const FString& Key, const FString& Value)
	{
		// An existing key is looked for before any free place, so adding it again replaces key and
		// value where they are, even when an earlier place is free.
		for (auto& Place : Places)
		{
			if (Place && Place->first.Equals(Key, ESearchCase::IgnoreCase))
			{
				*Place = {Key, Value};
				return;
			}
		}
		if (!Free.empty())
		{
			Places[Free.back()] = std::make_pair(Key, Value);
			Free.pop_back();
			return;
		}
		Places.emplace_back(std::make_pair(Key, Value));
	}
	void Remove(const FString& Key)
	{
		for (size_t I = 0; I < Places.size(); ++I)
		{
			if (Places[I] && Places[I]->first.Equals(Key, ESearchCase::IgnoreCase))
			{
				// Only emptied, not erased, so the places behind it keep their positions and the
				// numbers in Free stay right.
				Places[I].reset();
				Free.push_back(I);
				return;
			}
		}
	}
	std::string Dump() const
	{
		std::string Out;
		for (const auto& Place : Places)
		{
			if (Place)
			{
				Out += Place->first.ToUtf8() + "=" + Place->second.ToUtf8() + ";";
			}
		}
		return Out;
	}

private:
	// A place without a value is a freed one, and its index is in Free.
	std::vector<std::optional<std::pair<FString, FString>>> Places;
	// The latest freed place is at the back, which is the one Add takes first.
	std::vector<size_t> Free;
};
}

TEST(TMapTest, IndexedMapKeepsTheSameOrderAsAPlainScan)
{
	// Random adds (in random letter case), re-adds and removes over a small key space, so
	// every rule meets every other many times.
	FStringMap Map;
	FReferenceMap Reference;
	// A fixed seed, so each run makes the same steps and a failure can be repeated.
	uint32 State = 1;
	auto Next = [&State](uint32 Range) {
		State = State * 1664525u + 1013904223u;
		// The low bits of such a generator repeat after short periods, so they are shifted out
		// before the remainder is taken.
		return (State >> 8) % Range;
	};
	for (int32 Step = 0; Step < 20000; ++Step)
	{
		FString Key = FString::Printf(u"key%d", int32(Next(60)));
		if (Next(2) == 0)
		{
			Key = Key.ToUpper();
		}
		if (Next(3) == 0)
		{
			Map.Remove(Key);
			Reference.Remove(Key);
		}
		else
		{
			const FString Value = FString::FromInt(Step);
			Map.Add(Key, Value);
			Reference.Add(Key, Value);
		}
		// Writing out both maps at every step would be slow; comparing every 97th still shows
		// roughly where the two parted.
		if (Step % 97 == 0)
		{
			SCOPED_TRACE(Step);
			ASSERT_EQ(Dump(Map), Reference.Dump());
		}
	}
	EXPECT_EQ(Dump(Map), Reference.Dump());
	FStringMap Copy = Map; // a copy keeps its own index
	// Emptied before the copy is used, so a copy that still leaned on the original's index would
	// fail below.
	Map.Empty();
	EXPECT_EQ(Dump(Copy), Reference.Dump());
	for (auto& Pair : Copy)
	{
		// Compares addresses: the lower-case lookup must lead to this very pair, not merely to an
		// equal value.
		EXPECT_EQ(Copy.Find(Pair.Key.ToLower()), &Pair.Value) << Pair.Key.ToUtf8();
	}
}

TEST(TMapTest, AddFindAndRemoveCompareAFewKeysNotEveryKey)
{
	constexpr int32 Keys = 20000;
	TMap<FString, FString, FCountingKeyFuncs> Map;
	FCountingKeyFuncs::Comparisons = 0;
	for (int32 I = 0; I < Keys; ++I)
	{
		Map.Add(FString::Printf(u"s1.key%d", I), u"v");
	}
	for (int32 I = 0; I < Keys; ++I)
	{
		ASSERT_NE(Map.Find(FString::Printf(u"S1.KEY%d", I)), nullptr);
	}
	for (int32 I = 0; I < Keys; I += 2)
	{
		ASSERT_EQ(Map.Remove(FString::Printf(u"s1.Key%d", I)), 1);
	}
	EXPECT_EQ(Map.Num(), Keys / 2);
	// A scan of every place would make some 10^8 comparisons here.
	EXPECT_LT(FCountingKeyFuncs::Comparisons, int64(4) * Keys);
}

TEST(TArrayTest, RemoveAtKeepsOrderAndRemoveAtSwapMovesTheLast)
{
	TArray<int32> Kept = {0, 1, 2, 3, 4};
	Kept.RemoveAt(0);
	EXPECT_EQ(std::vector<int32>(Kept.begin(), Kept.end()), (std::vector<int32>{1, 2, 3, 4}));

	TArray<int32> Swapped = {0, 1, 2, 3, 4};
	// The last element, 4, moves into the gap at index 1 and the others stay put, so the order is
	// not kept.
	Swapped.RemoveAtSwap(1);
	EXPECT_EQ(std::vector<int32>(Swapped.begin(), Swapped.end()), (std::vector<int32>{0, 4, 2, 3}));
	Swapped.RemoveAtSwap(3); // the last one itself
	EXPECT_EQ(std::vector<int32>(Swapped.begin(), Swapped.end()), (std::vector<int32>{0, 4, 2}));

	TArray<int32> Grown;
	// The elements that SetNum adds are set to zero.
	Grown.SetNum(3);
	EXPECT_EQ(std::vector<int32>(Grown.begin(), Grown.end()), (std::vector<int32>{0, 0, 0}));
	EXPECT_TRUE(Grown.IsValidIndex(2));
	EXPECT_FALSE(Grown.IsValidIndex(3));
	EXPECT_FALSE(Grown.IsValidIndex(-1));
}
