// What the player does to the pet: the care actions as they start, petting, moving
// between rooms and renaming.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::DoAction(EFuzzleAction Action) {}

void AFuzzleHUD::CuddleFuzzle() {}

void AFuzzleHUD::ChangeRoom(int32 Direction) {}

void AFuzzleHUD::RequestRoom(EFuzzleRoom NewRoom) {}

void AFuzzleHUD::BeginRename() {}

bool AFuzzleHUD::HandleRenameKey(const FKey& Key)
{
	return false;
}

void AFuzzleHUD::CommitRename(const FString& Text) {}

FString SanitizeName(const FString& Text)
{
	return Text;
}
