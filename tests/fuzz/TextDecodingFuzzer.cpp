// Text decoding on any bytes: the file reader's decoding (byte-order marks, UTF-16 both
// ways, UTF-8 with bad bytes), and the writer's encoding of what came out, which must
// decode to the same text; UTF-8 both ways the same.
#include "FuzzCheck.h"
#include "engine/FileHelper.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FFileHelper::DecodeText(Data, Size);
	const TArray<uint8> Bytes = FFileHelper::EncodeAutomatic(Text);
	FuzzRequire(FFileHelper::DecodeText(Bytes.GetData(), size_t(Bytes.Num())).Equals(Text),
		"a written text does not read back the same");

	const FString FromUtf8 = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	FuzzRequire(FString::FromUtf8(FromUtf8.ToUtf8()).Equals(FromUtf8), "UTF-8 out and in again changes the text");
	return 0;
}
