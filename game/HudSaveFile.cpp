// The save file FuzzleSave.txt: the save text, its writer and reader side by side, and
// the conversion between a pet record and the live pet. Reads the pet's fields (needs,
// behaviour, care), the settings and coins, and the kind table; hands every written
// text to the cloud client.
//
// The save text is one line of key=value items joined by ";": an eleven-item header,
// then per slot ";sN.game=0|1" and the slot record's items as ";sN.key=value", in the
// record's storage order. That order (and so every byte) matters: the cloud client
// compares texts to decide whether to upload.
//
// [SECTION] Number parsing
// [SECTION] Writing
// [SECTION] Reading
// [SECTION] Pet records
#include "game/FuzzleHUD.h"

#include "cloud/FuzzleCloudClient.h"
#include "engine/DataProtection.h"
#include "engine/FileHelper.h"
#include "engine/Paths.h"
#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int32 SaveFormatVersion = 3;         // the only version written
using FuzzleRules::SlotCount;
constexpr int32 MaxRoomIndex = 4;              // FrontRoom 0 .. Garden 4
constexpr int32 MaxLoadedMesses = 3;
constexpr float MinMessX = 0.14f;              // fraction of the canvas width
constexpr float MaxMessX = 0.74f;
constexpr float MaxNeed = 100.f;
using FuzzleRules::LitterDirtyBelow;
constexpr double SaveErrorRepeatSeconds = 30.0; // of Clock, between two write-failure messages
// A save is a few hundred characters. The bounds are in characters, so the encoding the
// writer picks never decides whether a text reads back. A slot's part of the text (its
// "game" item and its record's items, as written) holds at most MaxSlotChars: a slot is
// written back either as read or made anew (far shorter), so every text the reader takes
// is written back within MaxSaveChars, and the reader takes it again.
constexpr int32 MaxSaveChars = 1 << 20;
constexpr int32 MaxHeaderChars = 1024; // the eleven items at their widest take about 210
constexpr int32 MaxSlotChars = (MaxSaveChars - MaxHeaderChars) / SlotCount;
static_assert(MaxHeaderChars + SlotCount * MaxSlotChars <= MaxSaveChars);
// A file beyond this many bytes cannot hold a text within the bound: it is not read at
// all, only kept aside.
constexpr int64 MaxSaveFileBytes = FFileHelper::MaxBytesOfChars(MaxSaveChars);
// Refused files are kept as FuzzleSave.txt.bak, then .bak2, .bak3 ... up to this many.
constexpr int32 MaxKeptCopies = 99;
// A temporary file of a write this old was left by a write that was killed.
constexpr double StaleTemporarySeconds = 60.0;
constexpr const TCHAR* UnkeptSaveText = u"COULD NOT KEEP THE OLD SAVE - NOT SAVING";

// The keys of a pet record, in the order SerializeFuzzle adds them.
constexpr const TCHAR* RecordKeys[] = {u"pet", u"room", u"hunger", u"energy", u"toilet", u"fun", u"health",
	u"level", u"xp", u"messes", u"name", u"ts"};

const TCHAR* SaveFileName = u"FuzzleSave.txt";
const TCHAR* KeptCopySuffix = u".bak";

bool IsFilled(const FFuzzleRecord& Record)
{
	return !Record.IsEmpty();
}

// The N-th name a refused file is kept under (1: FuzzleSave.txt.bak, 2: .bak2 ...).
FString KeptName(const FString& Path, int32 N)
{
	return Path + KeptCopySuffix + (N > 1 ? FString::FromInt(N) : FString());
}

// Keeps the refused file at Path beside it, as FuzzleSave.txt.bak, or, where something
// else already stands at that name, under the next free number (.bak2, .bak3 ...): no
// kept text is ever replaced. Kept as a second name of the same file where the file
// system allows it, so keeping costs neither space nor time and the new save's rename
// leaves the old file whole under the kept name. True when the text is kept, also when
// a kept name already holds exactly this file or these bytes (a link at a kept name
// holds nothing of ours and never counts). False, at once, when it cannot be kept.
bool KeepRefusedSave(const FString& Path)
{
	IFileManager& Files = IFileManager::Get();
	for (int32 N = 1; N <= MaxKeptCopies; ++N)
	{
		const FString KeptPath = KeptName(Path, N);
		if (Files.IsPlainFile(KeptPath) && (Files.IsSameFile(KeptPath, Path) || Files.HaveSameContents(KeptPath, Path)))
		{
			return true;
		}
		switch (Files.LinkOrCopy(KeptPath, Path))
		{
		case ELinkOrCopy::Linked:
		case ELinkOrCopy::Copied:
			return true;
		case ELinkOrCopy::NameTaken:
			break; // a file, a folder or a link there: the next number
		case ELinkOrCopy::Failed:
			return false;
		}
	}
	return false;
}

// Every name the game writes in the saved folder, which a killed write may have left a
// temporary file of.
TArray<FString> WrittenFileNames()
{
	const FString AuthPath = FFuzzleCloudClient::GetAuthFilePath();
	TArray<FString> Names = {SaveFileName, AuthPath.Mid(FPaths::GetPath(AuthPath).Len() + 1)};
	for (int32 N = 1; N <= MaxKeptCopies; ++N)
	{
		Names.Add(KeptName(SaveFileName, N));
	}
	return Names;
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Number parsing
// ---------------------------------------------------------------------------------
// The C library's leading-number reading: "12abc" is 12, "abc" is 0. A number that is
// not finite ("nan", "inf", "1e999") counts as malformed and reads as 0, so it cannot
// slip past the clamps and be written back.

namespace
{
int32 ReadInt(const FString& Text)
{
	return FCString::Atoi(*Text);
}

double ReadNumber(const FString& Text)
{
	const double Value = FCString::Atof(*Text);
	return FMath::IsFinite(Value) ? Value : 0.0;
}

// Whole seconds, as the writer writes them ("%.0f" rounds to nearest, ties to even), so
// what is read is what the next write gives back: "0.4" is 0, no time, on both sides.
double ReadTimestamp(const FString& Text)
{
	const double Value = FCString::Strtod(*Text);
	return FMath::IsFinite(Value) ? std::nearbyint(Value) : 0.0;
}

// A number held to Lo..Hi, as a float. Clamped before the narrowing, so a value beyond
// the float range ("1e300") cannot overflow the conversion.
float ReadClampedFloat(const FString& Text, float Lo, float Hi)
{
	return float(FMath::Clamp(ReadNumber(Text), double(Lo), double(Hi)));
}

// One of the five needs, when the record has it; otherwise the need keeps its value.
void ReadStat(const FFuzzleRecord& Record, const TCHAR* Key, float& Stat)
{
	if (const FString* Value = Record.Find(Key))
	{
		Stat = ReadClampedFloat(*Value, 0.f, MaxNeed);
	}
}
}

int32 FindKindIndex(const FString& Id)
{
	for (int32 I = 0; I < FuzzleKindCount; ++I)
	{
		if (Id.Equals(FuzzleKinds[I].Id, ESearchCase::IgnoreCase))
		{
			return I;
		}
	}
	return -1;
}

// ---------------------------------------------------------------------------------
// [SECTION] Writing
// ---------------------------------------------------------------------------------

FString AFuzzleHUD::GetSaveFilePath()
{
	return FPaths::ProjectSavedDir() + SaveFileName;
}

bool AFuzzleHUD::LoadSaveFileText(FString& OutText)
{
	return FFileHelper::LoadFileToString(OutText, GetSaveFilePath(), MaxSaveFileBytes);
}

namespace
{
// One slot's part of the save text: its "game" item, then its record's items.
FString SlotText(int32 Index, const FFuzzleRecord& Slot)
{
	FString Text = FString::Printf(u";s%d.game=%d", Index, IsFilled(Slot) ? 1 : 0);
	for (const auto& Item : Slot)
	{
		Text += FString::Printf(u";s%d.%s=%s", Index, Item.Key, Item.Value);
	}
	return Text;
}
}

void AFuzzleHUD::DeleteStaleTemporaries()
{
	IFileManager::Get().DeleteStaleTemporaryFiles(FPaths::ProjectSavedDir(), WrittenFileNames(), StaleTemporarySeconds);
	FPlatformDataProtection::DeleteStaleTemporaryFiles();
}

FString AFuzzleHUD::BuildSaveText() const
{
	bool bAnyFilled = false;
	for (const FFuzzleRecord& Slot : Slots)
	{
		bAnyFilled = bAnyFilled || IsFilled(Slot);
	}

	FString Text = FString::Printf(
		u"v=%d;game=%d;active=%d;silver=%d;gold=%d;orient=%d;sfx=%.2f;music=%.2f;sfxm=%d;musicm=%d;huntbest=%d",
		SaveFormatVersion, bAnyFilled ? 1 : 0, ActiveSlot, Silver, Gold, bLandscape ? 1 : 0, SfxVolume, MusicVolume,
		bSfxMuted ? 1 : 0, bMusicMuted ? 1 : 0, HuntBest);
	for (int32 I = 0; I < SlotCount; ++I)
	{
		Text += SlotText(I, Slots[I]);
	}
	return Text;
}

FString AFuzzleHUD::PrepareSave()
{
	// On the play screen the pet is live and its time is now; elsewhere it stands still
	// at the time it was last saved.
	double Timestamp = 0.0;
	if (Screen == EFuzzleScreen::Playing)
	{
		Timestamp = GetUnixNow();
		ActiveTimestamp = Timestamp;
	}
	else
	{
		Timestamp = ActiveTimestamp > 0.0 ? ActiveTimestamp : GetUnixNow();
	}

	// An empty active slot stays empty: no pet is saved into it.
	if (ActiveSlot >= 0 && ActiveSlot < SlotCount && IsFilled(Slots[ActiveSlot]))
	{
		Slots[ActiveSlot] = SerializeFuzzle(Timestamp);
	}
	bHasGame = false;
	for (const FFuzzleRecord& Slot : Slots)
	{
		bHasGame = bHasGame || IsFilled(Slot);
	}
	return BuildSaveText();
}

bool AFuzzleHUD::WriteSave()
{
	const FString Text = PrepareSave();
	const bool bWritten = WriteSaveText(Text);
	// Queued even when the disk refused it: the cloud copy may be the only one now.
	CloudClient.QueueUpload(Text);
	return bWritten;
}

bool AFuzzleHUD::WriteSaveText(const FString& SaveText)
{
	const FString Path = GetSaveFilePath();
	bool bWritten = false;
	// A save that was present at start but unreadable or refused (a newer version's,
	// say) is the player's only copy of that game: keep it once before replacing it.
	// If it cannot be kept, it is not replaced either, and this run saves nothing; the
	// keeping is tried once a run, not at every write.
	if (bKeepUnreadableSave)
	{
		bKeepUnreadableSave = false;
		if (IFileManager::Get().FileExists(Path) && !KeepRefusedSave(Path))
		{
			bRefusedSaveUnkept = true;
			std::fprintf(stderr,
				"Fuzzle: the save file %s could not be read, and no copy of it could be kept beside it; it is "
				"left as it is, and this session is not saved to disk.\n",
				Path.ToUtf8().c_str());
		}
	}
	if (bRefusedSaveUnkept)
	{
		// Said once where the player sees it; from then on the disk's own message.
		if (!bRefusedSaveUnkeptShown && Screen == EFuzzleScreen::Playing)
		{
			bRefusedSaveUnkeptShown = true;
			LastSaveErrorClock = Clock;
			HoldStatus(UnkeptSaveText, FuzzleColors::Orange);
		}
	}
	else
	{
		// Atomic: the old file stays whole until the new one is complete on disk.
		errno = 0;
		bWritten = FFileHelper::SaveStringToFile(SaveText, Path);
		if (!bWritten && !bSaveFailureReported)
		{
			bSaveFailureReported = true;
			std::fprintf(stderr, "Cannot write the save %s: %s\n", Path.ToUtf8().c_str(),
				errno ? std::strerror(errno) : "unknown error");
		}
	}

	if (!bWritten && Clock - LastSaveErrorClock >= SaveErrorRepeatSeconds)
	{
		LastSaveErrorClock = Clock;
		// Held for the rest of the frame: a write is often followed by a message of its
		// caller (a welcome, a reward), which must not hide this one.
		HoldStatus(u"COULD NOT SAVE THE GAME - CHECK THE DISK", FuzzleColors::Orange);
	}
	return bWritten;
}

// ---------------------------------------------------------------------------------
// [SECTION] Reading
// ---------------------------------------------------------------------------------

namespace
{
// The items of a save text in file order, keys and values trimmed; a repeated key keeps
// its first place and takes the last value.
FFuzzleRecord ParseSaveItems(const FString& Text)
{
	FFuzzleRecord Items;
	TArray<FString> Pieces;
	Text.ParseIntoArray(Pieces, u";", true);
	for (const FString& Piece : Pieces)
	{
		FString Key;
		FString Value;
		if (Piece.Split(u"=", &Key, &Value))
		{
			Items.Add(Key.TrimStartAndEnd(), Value.TrimStartAndEnd());
		}
	}
	return Items;
}

// A save text as the reader takes it: its items and the three slots it rebuilds.
struct FReadableSave
{
	FFuzzleRecord Items;
	int32 Version = 0;
	FFuzzleRecord Slots[SlotCount];
};

// Reads the items and rebuilds the slots. False when the text is not one this game
// reads: no "v", a newer format than ours, or beyond the size bounds (the whole text, or
// one slot's part of it as it would be written back).
bool ParseReadableSave(const FString& Text, FReadableSave& Out)
{
	if (Text.Len() > MaxSaveChars)
	{
		return false;
	}
	Out.Items = ParseSaveItems(Text);
	const FString* VersionText = Out.Items.Find(u"v");
	if (!VersionText || ReadInt(*VersionText) > SaveFormatVersion)
	{
		return false;
	}
	Out.Version = ReadInt(*VersionText);

	if (Out.Version == SaveFormatVersion)
	{
		// "s0." .. "s2." with a lower-case "s"; the rest of the key goes to that slot as is.
		for (const auto& Item : Out.Items)
		{
			const FString& Key = Item.Key;
			if (Key.Len() >= 4 && Key[0] == u's' && Key[1] >= u'0' && Key[1] < TCHAR(u'0' + SlotCount) &&
				Key[2] == u'.')
			{
				Out.Slots[Key[1] - u'0'].Add(Key.Mid(3), Item.Value);
			}
		}
		for (FFuzzleRecord& Slot : Out.Slots)
		{
			const FString* Game = Slot.Find(u"game");
			if (Game && ReadInt(*Game) != 0)
			{
				// "pet" then takes the place "game" had.
				Slot.Remove(u"game");
				if (!Slot.Contains(u"pet"))
				{
					Slot.Add(u"pet", FuzzleKinds[DefaultFuzzleKind].Id);
				}
			}
			else
			{
				Slot.Empty();
			}
		}
	}
	else
	{
		// The single-pet form of older games: the pet's keys at top level.
		const FString* Game = Out.Items.Find(u"game");
		const bool bHasPet = Game ? ReadInt(*Game) != 0 : Out.Items.Contains(u"hunger");
		if (bHasPet)
		{
			for (const TCHAR* Key : RecordKeys)
			{
				if (const FString* V = Out.Items.Find(Key))
				{
					Out.Slots[0].Add(Key, *V);
				}
			}
			if (!Out.Slots[0].Contains(u"pet"))
			{
				Out.Slots[0].Add(u"pet", FuzzleKinds[DefaultFuzzleKind].Id);
			}
		}
	}

	for (int32 I = 0; I < SlotCount; ++I)
	{
		if (SlotText(I, Out.Slots[I]).Len() > MaxSlotChars)
		{
			return false;
		}
	}
	return true;
}
}

bool IsReadableSaveText(const FString& SaveText)
{
	FReadableSave Save;
	return ParseReadableSave(SaveText, Save);
}

bool AFuzzleHUD::ReadSave()
{
	const FString Path = GetSaveFilePath();
	FString Text;
	if (!LoadSaveFileText(Text))
	{
		// Present but unreadable or too large: nothing is loaded, but the file is kept at
		// the first write. Something that is not a regular file (a FIFO, a folder) holds
		// no game and is not kept.
		bKeepUnreadableSave = IFileManager::Get().FileExists(Path);
		return false;
	}
	bool bRefused = false;
	const bool bFilled = ReadSaveText(Text, bRefused);
	// An empty file holds no game worth keeping.
	bKeepUnreadableSave = bRefused && !Text.TrimStartAndEnd().IsEmpty();
	return bFilled;
}

bool AFuzzleHUD::ReadSaveText(const FString& Text, bool& bOutRefused)
{
	bOutRefused = false;
	FReadableSave Save;
	if (!ParseReadableSave(Text, Save))
	{
		// Not ours, from a newer game, or too large: change nothing.
		bOutRefused = true;
		return false;
	}
	const FFuzzleRecord& Items = Save.Items;

	// Game-wide values, each only when present. The legacy mute keys come after the
	// current ones, so they win when a file has both.
	if (const FString* V = Items.Find(u"silver"))
	{
		Silver = FMath::Max(ReadInt(*V), 0);
	}
	if (const FString* V = Items.Find(u"gold"))
	{
		Gold = FMath::Max(ReadInt(*V), 0);
	}
	if (const FString* V = Items.Find(u"orient"))
	{
		bLandscape = ReadInt(*V) != 0;
	}
	if (const FString* V = Items.Find(u"sfx"))
	{
		SfxVolume = ReadClampedFloat(*V, 0.f, 1.f);
	}
	if (const FString* V = Items.Find(u"music"))
	{
		MusicVolume = ReadClampedFloat(*V, 0.f, 1.f);
	}
	if (const FString* V = Items.Find(u"sfxm"))
	{
		bSfxMuted = ReadInt(*V) != 0;
	}
	if (const FString* V = Items.Find(u"musicm"))
	{
		bMusicMuted = ReadInt(*V) != 0;
	}
	if (const FString* V = Items.Find(u"sfxmute"))
	{
		bSfxMuted = ReadInt(*V) != 0;
	}
	if (const FString* V = Items.Find(u"musicmute"))
	{
		bMusicMuted = ReadInt(*V) != 0;
	}
	if (const FString* V = Items.Find(u"huntbest"))
	{
		HuntBest = FMath::Max(ReadInt(*V), 0);
	}

	for (int32 I = 0; I < SlotCount; ++I)
	{
		Slots[I] = std::move(Save.Slots[I]);
	}
	ActiveSlot = 0;
	// Only the current form names the active slot; the legacy pet is always slot 0.
	if (const FString* V = Items.Find(u"active"); V && Save.Version == SaveFormatVersion)
	{
		ActiveSlot = FMath::Clamp(ReadInt(*V), 0, SlotCount - 1);
	}

	if (ActiveSlot < 0 || ActiveSlot >= SlotCount || !IsFilled(Slots[ActiveSlot]))
	{
		for (int32 I = 0; I < SlotCount; ++I)
		{
			if (IsFilled(Slots[I]))
			{
				ActiveSlot = I;
				break;
			}
		}
	}
	if (ActiveSlot >= 0 && ActiveSlot < SlotCount && IsFilled(Slots[ActiveSlot]))
	{
		// No reset first: what the record lacks keeps the value the pet already had.
		LoadFuzzleFromRecord(Slots[ActiveSlot]);
		return true;
	}
	return false;
}

// ---------------------------------------------------------------------------------
// [SECTION] Pet records
// ---------------------------------------------------------------------------------

FFuzzleRecord AFuzzleHUD::SerializeFuzzle(double Timestamp) const
{
	FString MessText;
	for (int32 I = 0; I < Messes.Num(); ++I)
	{
		if (I > 0)
		{
			MessText += u",";
		}
		MessText += FString::Printf(u"%.3f@%d", Messes[I].X, int32(Messes[I].Room));
	}

	FFuzzleRecord Record;
	Record.Add(u"pet", GetFuzzleKind(Kind).Id);
	Record.Add(u"room", FString::Printf(u"%d", int32(Room)));
	Record.Add(u"hunger", FString::Printf(u"%.2f", Hunger));
	Record.Add(u"energy", FString::Printf(u"%.2f", Energy));
	Record.Add(u"toilet", FString::Printf(u"%.2f", Toilet));
	Record.Add(u"fun", FString::Printf(u"%.2f", Fun));
	Record.Add(u"health", FString::Printf(u"%.2f", Health));
	Record.Add(u"level", FString::Printf(u"%d", Level));
	Record.Add(u"xp", FString::Printf(u"%d", Xp));
	Record.Add(u"messes", MessText);
	Record.Add(u"name", FuzzleName);
	Record.Add(u"ts", FString::Printf(u"%.0f", Timestamp));
	return Record;
}

void AFuzzleHUD::LoadFuzzleFromRecord(const FFuzzleRecord& Record)
{
	ReadStat(Record, u"hunger", Hunger);
	ReadStat(Record, u"energy", Energy);
	ReadStat(Record, u"toilet", Toilet);
	ReadStat(Record, u"fun", Fun);
	ReadStat(Record, u"health", Health);

	if (const FString* V = Record.Find(u"level"))
	{
		Level = FMath::Max(ReadInt(*V), 1);
	}
	if (const FString* V = Record.Find(u"xp"))
	{
		Xp = FMath::Clamp(ReadInt(*V), 0, GetXpNeed(Level) - 1);
	}

	Messes.Empty();
	if (const FString* V = Record.Find(u"messes"))
	{
		TArray<FString> Items;
		V->ParseIntoArray(Items, u",", true);
		for (int32 I = 0; I < Items.Num() && I < MaxLoadedMesses; ++I)
		{
			FString XText = Items[I];
			FString RoomText;
			Items[I].Split(u"@", &XText, &RoomText);
			FFuzzleMess Mess;
			Mess.X = ReadClampedFloat(XText, MinMessX, MaxMessX);
			Mess.Room = EFuzzleRoom(FMath::Clamp(ReadInt(RoomText), 0, MaxRoomIndex));
			Mess.Age = 0.f;
			Messes.Add(Mess);
		}
	}

	Kind = DefaultFuzzleKind;
	if (const FString* V = Record.Find(u"pet"))
	{
		const int32 Found = FindKindIndex(*V);
		if (Found >= 0)
		{
			Kind = Found;
		}
	}

	FuzzleName = GetFuzzleKind(Kind).DefaultName;
	if (const FString* V = Record.Find(u"name"))
	{
		const FString Clean = SanitizeName(*V);
		if (!Clean.IsEmpty())
		{
			FuzzleName = Clean;
		}
	}

	Room = EFuzzleRoom::FrontRoom;
	if (const FString* V = Record.Find(u"room"))
	{
		Room = EFuzzleRoom(FMath::Clamp(ReadInt(*V), 0, MaxRoomIndex));
	}
	TargetRoom = Room;

	ActiveTimestamp = 0.0;
	if (const FString* V = Record.Find(u"ts"))
	{
		ActiveTimestamp = FMath::Max(ReadTimestamp(*V), 0.0);
	}

	bLitterDirty = Toilet < LitterDirtyBelow;
}
