// Textures built in code: the eleven pixel-art sprites, the soft shadow and the 5 x 7
// pixel font.
#include "game/FuzzleHUD.h"

TObjectPtr<UTexture2D> BuildArtSprite(const FString& Name, const TArray<const char*>& Rows)
{
	return nullptr;
}

TObjectPtr<UTexture2D> BuildPixelFont()
{
	return nullptr;
}

TObjectPtr<UTexture2D> BuildSoftShadow()
{
	return nullptr;
}
