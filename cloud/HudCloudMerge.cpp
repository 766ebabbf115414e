// The merge of the local and the cloud save, and the client's three callbacks.
#include "game/FuzzleHUD.h"

void AFuzzleHUD::OnCloudSaveData(const FString& CloudText, bool bUserInitiated) {}

void AFuzzleHUD::OnNoCloudSave() {}

void AFuzzleHUD::ShowCloudStatus(const FString& Message, bool bIsError) {}

double GetSaveTimestamp(const FString& SaveText)
{
	return 0.0;
}
