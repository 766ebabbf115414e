// TArray (a contiguous array with the engine's method names) and TMap (an
// insertion-ordered map whose freed places are reused, with FString keys compared
// ignoring ASCII case). The map's order reaches the save file, so it is exact:
// a new key takes the most recently freed place, else goes at the end; a key added
// again keeps its place and takes the new letter case and value. An index from the
// folded key's hash to its place makes add, find and remove O(1) on average, so a
// record of any size is read in linear time.
#pragma once

#include "engine/CoreTypes.h"
#include "engine/FString.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename T>
class TArray
{
public:
	TArray() = default;
	TArray(std::initializer_list<T> Items)
		: Data(Items)
	{
	}

	int32 Num() const { return int32(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }

	T& operator[](int32 Index) { return Data[size_t(Index)]; }
	const T& operator[](int32 Index) const { return Data[size_t(Index)]; }
	T& Last(int32 FromEnd = 0) { return Data[Data.size() - 1 - size_t(FromEnd)]; }
	const T& Last(int32 FromEnd = 0) const { return Data[Data.size() - 1 - size_t(FromEnd)]; }
	T* GetData() { return Data.data(); }
	const T* GetData() const { return Data.data(); }

	// Appends and returns the new element's index.
	int32 Add(const T& Item)
	{
		Data.push_back(Item);
		return Num() - 1;
	}
	int32 Add(T&& Item)
	{
		Data.push_back(std::move(Item));
		return Num() - 1;
	}
	template <typename... Args>
	int32 Emplace(Args&&... Arguments)
	{
		Data.emplace_back(std::forward<Args>(Arguments)...);
		return Num() - 1;
	}
	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 First = Num();
		Data.resize(Data.size() + size_t(Count));
		return First;
	}
	void Append(const TArray& Other) { Data.insert(Data.end(), Other.Data.begin(), Other.Data.end()); }
	void Insert(const T& Item, int32 Index) { Data.insert(Data.begin() + Index, Item); }

	// Removes, keeping the order of the rest.
	void RemoveAt(int32 Index, int32 Count = 1) { Data.erase(Data.begin() + Index, Data.begin() + Index + Count); }
	// Removes by moving the last element into the freed place (order not kept).
	void RemoveAtSwap(int32 Index)
	{
		if (size_t(Index) + 1 != Data.size())
		{
			Data[size_t(Index)] = std::move(Data.back());
		}
		Data.pop_back();
	}

	void Empty() { Data.clear(); }
	void Reset() { Data.clear(); }
	// Resizes; new elements are value-initialised (zero, null).
	void SetNum(int32 Count) { Data.resize(size_t(Count)); }

	bool Contains(const T& Item) const { return std::find(Data.begin(), Data.end(), Item) != Data.end(); }

	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	std::vector<T> Data;
};

template <typename K, typename V>
struct TPair
{
	K Key;
	V Value;
};

// Keys compare as the engine's map of strings does: ignoring ASCII case. Keys that match
// have the same hash.
struct FCaseInsensitiveKeyFuncs
{
	static bool Matches(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	// FNV-1a over the code units with ASCII letters lowered.
	static uint32 GetKeyHash(const FString& Key)
	{
		uint32 Hash = 2166136261u;
		for (const TCHAR C : Key.GetStd())
		{
			Hash = (Hash ^ uint32(FString::ToLowerChar(C))) * 16777619u;
		}
		return Hash;
	}
};

template <typename K, typename V, typename KeyFuncs = FCaseInsensitiveKeyFuncs>
class TMap
{
public:
	using ElementType = TPair<K, V>;

	int32 Num() const { return int32(Index.size()); }
	bool IsEmpty() const { return Index.empty(); }

	// Adds or replaces; see the file comment for where the pair lands.
	V& Add(const K& Key, const V& Value)
	{
		if (const int32 At = IndexOf(Key); At >= 0)
		{
			Places[size_t(At)]->Key = Key;
			Places[size_t(At)]->Value = Value;
			return Places[size_t(At)]->Value;
		}
		int32 At;
		if (!FreePlaces.empty())
		{
			At = FreePlaces.back();
			FreePlaces.pop_back();
			Places[size_t(At)] = ElementType{Key, Value};
		}
		else
		{
			At = int32(Places.size());
			Places.push_back(ElementType{Key, Value});
		}
		Index.emplace(KeyFuncs::GetKeyHash(Key), At);
		return Places[size_t(At)]->Value;
	}

	V* Find(const K& Key)
	{
		const int32 At = IndexOf(Key);
		return At >= 0 ? &Places[size_t(At)]->Value : nullptr;
	}
	const V* Find(const K& Key) const
	{
		const int32 At = IndexOf(Key);
		return At >= 0 ? &Places[size_t(At)]->Value : nullptr;
	}
	V FindRef(const K& Key) const
	{
		const V* Found = Find(Key);
		return Found ? *Found : V();
	}
	bool Contains(const K& Key) const { return IndexOf(Key) >= 0; }

	// Removes the key; its place is the first to be reused. Returns the count removed.
	int32 Remove(const K& Key)
	{
		const auto Entry = FindEntry(Key);
		if (Entry == Index.end())
		{
			return 0;
		}
		const int32 At = Entry->second;
		Index.erase(Entry);
		Places[size_t(At)].reset();
		FreePlaces.push_back(At);
		return 1;
	}

	void Empty()
	{
		Places.clear();
		FreePlaces.clear();
		Index.clear();
	}

	// Iterates the pairs in place order.
	class FIterator
	{
	public:
		FIterator(std::vector<std::optional<ElementType>>* InPlaces, size_t InAt)
			: PlacesPtr(InPlaces), At(InAt)
		{
			Skip();
		}
		ElementType& operator*() const { return *(*PlacesPtr)[At]; }
		ElementType* operator->() const { return &*(*PlacesPtr)[At]; }
		FIterator& operator++()
		{
			++At;
			Skip();
			return *this;
		}
		bool operator!=(const FIterator& Other) const { return At != Other.At; }

	private:
		void Skip()
		{
			while (At < PlacesPtr->size() && !(*PlacesPtr)[At])
			{
				++At;
			}
		}
		std::vector<std::optional<ElementType>>* PlacesPtr;
		size_t At;
	};
	class FConstIterator
	{
	public:
		FConstIterator(const std::vector<std::optional<ElementType>>* InPlaces, size_t InAt)
			: PlacesPtr(InPlaces), At(InAt)
		{
			Skip();
		}
		const ElementType& operator*() const { return *(*PlacesPtr)[At]; }
		const ElementType* operator->() const { return &*(*PlacesPtr)[At]; }
		FConstIterator& operator++()
		{
			++At;
			Skip();
			return *this;
		}
		bool operator!=(const FConstIterator& Other) const { return At != Other.At; }

	private:
		void Skip()
		{
			while (At < PlacesPtr->size() && !(*PlacesPtr)[At])
			{
				++At;
			}
		}
		const std::vector<std::optional<ElementType>>* PlacesPtr;
		size_t At;
	};

	FIterator begin() { return FIterator(&Places, 0); }
	FIterator end() { return FIterator(&Places, Places.size()); }
	FConstIterator begin() const { return FConstIterator(&Places, 0); }
	FConstIterator end() const { return FConstIterator(&Places, Places.size()); }

private:
	using FIndex = std::unordered_multimap<uint32, int32>; // folded key hash -> place

	typename FIndex::const_iterator FindEntry(const K& Key) const
	{
		const auto [First, Last] = Index.equal_range(KeyFuncs::GetKeyHash(Key));
		for (auto It = First; It != Last; ++It)
		{
			if (KeyFuncs::Matches(Places[size_t(It->second)]->Key, Key))
			{
				return It;
			}
		}
		return Index.end();
	}

	int32 IndexOf(const K& Key) const
	{
		const auto Entry = FindEntry(Key);
		return Entry == Index.end() ? -1 : Entry->second;
	}

	std::vector<std::optional<ElementType>> Places;
	std::vector<int32> FreePlaces; // most recently freed last
	FIndex Index;                  // one entry per filled place
};
