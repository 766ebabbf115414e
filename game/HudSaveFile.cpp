// The save file FuzzleSave.txt: the save text, its writer and reader side by side, and
// the conversion between a pet record and the live pet.
#include "game/FuzzleHUD.h"

#include "engine/Paths.h"

bool AFuzzleHUD::WriteSave()
{
	return false;
}

bool AFuzzleHUD::WriteSaveText(const FString& SaveText)
{
	return false;
}

bool AFuzzleHUD::ReadSave()
{
	return false;
}

FFuzzleRecord AFuzzleHUD::SerializeFuzzle(double Timestamp) const
{
	return FFuzzleRecord();
}

void AFuzzleHUD::LoadFuzzleFromRecord(const FFuzzleRecord& Record) {}

FString AFuzzleHUD::BuildSaveText() const
{
	return FString();
}

FString AFuzzleHUD::GetSaveFilePath()
{
	return FPaths::ProjectSavedDir() + u"FuzzleSave.txt";
}

int32 FindKindIndex(const FString& Id)
{
	return -1;
}
