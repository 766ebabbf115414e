// The service's answers on any bytes: parsed as the cloud client parses them, every field
// the client reads looked up, and what parsed written and read again, which must give
// the same object (the same text written twice).
#include "FuzzCheck.h"
#include "engine/Json.h"

#include <string_view>

namespace
{
// Every lookup the client makes of an answer, with the types it asks for.
void ReadLikeTheClient(const FJsonObject& Answer)
{
	FString Text;
	double Number = 0.0;
	for (const TCHAR* Name : {u"code", u"deviceToken", u"verifyUrl", u"status", u"sessionToken", u"saveData"})
	{
		Answer.TryGetStringField(Name, Text);
	}
	Answer.TryGetNumberField(u"expiresIn", Number);
	Answer.GetBoolField(u"authenticated");
	FJsonObjectPtr User;
	if (Answer.TryGetObjectField(u"user", User) && User)
	{
		User->GetStringField(u"displayName");
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FJsonObjectPtr Answer = FJsonSerializer::DeserializeUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	if (!Answer)
	{
		return 0;
	}
	ReadLikeTheClient(*Answer);
	const FString Written = FJsonSerializer::Serialize(*Answer);
	const FJsonObjectPtr Again = FJsonSerializer::Deserialize(Written);
	FuzzRequire(Again != nullptr, "a written object does not parse", Written.ToUtf8());
	const FString WrittenAgain = FJsonSerializer::Serialize(*Again);
	FuzzRequire(WrittenAgain.Equals(Written), "an object written, read and written again changed",
		"\nfirst:  " + Written.ToUtf8() + "\nsecond: " + WrittenAgain.ToUtf8());
	return 0;
}
