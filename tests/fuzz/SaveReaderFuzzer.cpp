// The save reader on any bytes: decoded as the file reader decodes them, read into a
// fresh game, written, and the written bytes read into another fresh game and written
// again. Nothing may crash, and the two writes must be the same text: what the writer
// writes, the reader reads back as it was written.
#include "FuzzCheck.h"
#include "engine/DateTime.h"
#include "engine/FileHelper.h"
#include "game/FuzzleHUD.h"


namespace
{
constexpr double FuzzNow = 1.7e9; // Unix seconds the clock is pinned to

FString WriteAfterReading(const FString& Text)
{
	AFuzzleHUD HUD;
	bool bRefused = false;
	HUD.ReadSaveText(Text, bRefused);
	return HUD.PrepareSave();
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	FDateTime::SetUtcNowOverride(FDateTime::UnixEpochTicks + int64(FuzzNow * double(FDateTime::TicksPerSecond)));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString First = WriteAfterReading(FFileHelper::DecodeText(Data, Size));
	const TArray<uint8> Bytes = FFileHelper::EncodeAutomatic(First);
	const FString Second = WriteAfterReading(FFileHelper::DecodeText(Bytes.GetData(), size_t(Bytes.Num())));
	FuzzRequire(Second.Equals(First), "read and write disagree",
		"\nfirst write:  " + First.ToUtf8() + "\nsecond write: " + Second.ToUtf8());
	return 0;
}
