/*
 * Looks settings up by scanning the lines of the project's ini file, which the first lookup loads
 * and later ones share.
 */
#include "engine/App.h"

#include "engine/Containers.h"
#include "engine/FileHelper.h"
#include "engine/Paths.h"

namespace
{
const TCHAR* const FallbackProjectName = u"Game";

const TArray<FString>& SettingLines()
{
	// A failed load is kept as well: the list then stays empty for the rest of the run.
	static const TArray<FString> Lines = [] {
		TArray<FString> Out;
		FString Text;
		if (FFileHelper::LoadFileToString(Text, FPaths::ProjectDir() + u"Config/DefaultGame.ini"))
		{
			Text.ParseIntoArrayLines(Out);
		}
		return Out;
	}();
	return Lines;
}
}

FString FApp::GetProjectSetting(const FString& Key)
{
	// When a key is repeated, the first line wins.
	for (const FString& Line : SettingLines())
	{
		FString LineKey, Value;
		if (Line.Split(u"=", &LineKey, &Value) && LineKey.TrimStartAndEnd().Equals(Key, ESearchCase::IgnoreCase))
		{
			return Value.TrimStartAndEnd();
		}
	}
	return FString();
}

FString FApp::GetProjectName()
{
	const FString Name = GetProjectSetting(u"ProjectName");
	return Name.IsEmpty() ? FString(FallbackProjectName) : Name;
}
