// The stored sign-in file on any bytes: read as the cloud client reads it at start. When
// it signs the player in, what the client writes back must sign in again as the same
// token and name.
#include "FuzzCheck.h"
#include "../CloudClientProbe.h"
#include "cloud/FuzzleCloudClient.h"
#include "engine/CommandLine.h"
#include "engine/FileHelper.h"
#include "engine/testkit/TestFixtures.h"

#include <cstdlib>

namespace
{
FString Folder;

void RemoveFolder()
{
	DeleteFolderTree(Folder);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	Folder = MakeTemporaryFolder("fuzzle-fuzz-signin");
	FuzzRequire(!Folder.IsEmpty(), "no temporary folder");
	std::atexit(RemoveFolder);
	FCommandLine::Set(u"-SavedDir=" + Folder + u"saved/ -ConfigDir=" + Folder + u"config/");
	// Nothing here sends a request; should anything try, it goes nowhere.
	FFuzzleCloudClient::SetDefaultBaseUrlForTesting(u"https://127.0.0.1:9");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes;
	Bytes.SetNum(int32(Size));
	for (size_t I = 0; I < Size; ++I)
	{
		Bytes[int32(I)] = Data[I];
	}
	const FString Path = FFuzzleCloudClient::GetAuthFilePath();
	FuzzRequire(FFileHelper::SaveArrayToFile(Bytes, Path), "cannot write the sign-in file");

	FFuzzleCloudClient First;
	First.LoadAuth();
	if (!First.IsSignedIn())
	{
		return 0;
	}
	First.SaveAuth();
	FFuzzleCloudClient Second;
	Second.LoadAuth();
	FuzzRequire(FCloudClientProbe::SessionToken(Second).Equals(FCloudClientProbe::SessionToken(First)),
		"the written sign-in holds another token");
	FuzzRequire(Second.GetDisplayName().Equals(First.GetDisplayName()), "the written sign-in holds another name",
		"\nread:    " + First.GetDisplayName().ToUtf8() + "\nwritten: " + Second.GetDisplayName().ToUtf8());
	return 0;
}
