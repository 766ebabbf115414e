// Images: the loader and texture settings, the start-up textures, and the lazy slots of
// the kind atlases, rooms, garden and title frames.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::LoadAssets() {}

int32 AFuzzleHUD::FindItemIndex(const FString& Name)
{
	return -1;
}

UTexture2D* AFuzzleHUD::GetGardenTexture(int32 Frame)
{
	return nullptr;
}

UTexture2D* AFuzzleHUD::GetRoomTexture(int32 RoomIndex)
{
	return nullptr;
}

UTexture2D* AFuzzleHUD::GetFuzzleAtlas(int32 KindIndex)
{
	return nullptr;
}

bool LoadImageFile(const FString& RelativePath, FFuzzleImage& OutImage)
{
	return false;
}

TObjectPtr<UTexture2D> LoadImageTexture(const FString& RelativePath, bool bNearest)
{
	return nullptr;
}

TObjectPtr<UTexture2D> CreateImageTexture(const FFuzzleImage& Image, const FString& Name, bool bNearest)
{
	return nullptr;
}
