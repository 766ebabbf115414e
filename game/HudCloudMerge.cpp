// The merge of the local and the cloud save, and the cloud client's status messages on
// the HUD's status line. Reads and writes the save file through the save-file area and
// tells the client what is synced; the client calls in here through the three callbacks
// BeginPlay binds.
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"

#include <cmath>

namespace
{
const TCHAR* const CloudSyncedText = u"CLOUD SAVE SYNCED!";
const TCHAR* const NewerLocalUploadedText = u"NEWER LOCAL SAVE UPLOADED TO CLOUD!";
const TCHAR* const LocalUploadedText = u"LOCAL SAVE UPLOADED TO CLOUD!";
const TCHAR* const AccountReadyText = u"CLOUD ACCOUNT READY - ADOPT A PET!";
const TCHAR* const NewerCloudSaveText = u"CLOUD SAVE NEEDS A NEWER GAME - SYNC PAUSED";

// The merge's upload of the local save: its message shows once the service has stored
// it, and a failure says the game goes on with the local save.
void UploadLocalSave(AFuzzleHUD& HUD, const FString& LocalText, const TCHAR* StoredText)
{
	HUD.CloudClient.UploadSave(LocalText, [&HUD, StoredText](bool bStored) {
		if (bStored)
		{
			HUD.SetStatus(StoredText, UiGreen);
		}
		else
		{
			HUD.ShowCloudStatus(FFuzzleCloudClient::SyncOfflineText, true);
		}
	});
}
}

double GetSaveTimestamp(const FString& SaveText)
{
	// Keys are taken as they stand, untrimmed, unlike the save reader: "s0.ts =5" has no
	// timestamp here. A value that is not a finite number counts as none.
	double Newest = 0.0;
	TArray<FString> Pieces;
	SaveText.ParseIntoArray(Pieces, u";", true);
	for (const FString& Piece : Pieces)
	{
		FString Key;
		FString Value;
		if (!Piece.Split(u"=", &Key, &Value))
		{
			continue;
		}
		if (Key.Equals(u"ts", ESearchCase::IgnoreCase) || Key.EndsWith(u".ts", ESearchCase::IgnoreCase))
		{
			const double Stamp = FCString::Strtod(*Value);
			if (std::isfinite(Stamp) && Stamp > Newest)
			{
				Newest = Stamp;
			}
		}
	}
	return Newest;
}

void AFuzzleHUD::OnCloudSaveData(const FString& CloudText, bool bUserInitiated)
{
	// A newer game's save: this game cannot read it, so it neither replaces the local
	// save nor gets overwritten by it, whatever the timestamps say.
	if (!IsReadableSaveText(CloudText))
	{
		CloudClient.PauseUploads();
		SetStatus(NewerCloudSaveText, UiOrange);
		return;
	}

	// A save this game can read: whatever held uploads back is decided anew here.
	CloudClient.ResumeUploads();
	FString LocalText;
	const bool bHasLocal = LoadSaveFileText(LocalText) && !LocalText.IsEmpty();
	const double CloudStamp = GetSaveTimestamp(CloudText);
	const double LocalStamp = bHasLocal ? GetSaveTimestamp(LocalText) : 0.0;

	// The local save goes up only when it is strictly newer and the player did not ask
	// for the cloud's.
	if (!bUserInitiated && bHasLocal && LocalStamp > CloudStamp)
	{
		UploadLocalSave(*this, LocalText, NewerLocalUploadedText);
		return;
	}

	if (!CloudText.Equals(LocalText, ESearchCase::IgnoreCase))
	{
		// A failed write leaves the disk's own message up and nothing synced. The older
		// game stays in play, and none of it goes up over the cloud's newer save (not the
		// next autosave's, not the last one at quit) until it is at least as new.
		if (!WriteSaveText(CloudText))
		{
			CloudClient.HoldOlderUploads(
				[CloudStamp](const FString& SaveText) { return GetSaveTimestamp(SaveText) >= CloudStamp; });
			return;
		}
		CloudClient.MarkSynced(CloudText);
		// No reset first: what the cloud's record lacks keeps its current value.
		bHasGame = ReadSave();
		// A pet that is no longer in any slot could never be saved again.
		if (Screen == EFuzzleScreen::Playing && !bHasGame)
		{
			GoToMainMenu();
		}
	}
	else
	{
		// Unsaved changes of the last seconds stay and go out with the next save.
		CloudClient.MarkSynced(CloudText);
	}
	SetStatus(CloudSyncedText, UiGreen);
}

void AFuzzleHUD::OnNoCloudSave()
{
	CloudClient.ResumeUploads();
	FString LocalText;
	if (LoadSaveFileText(LocalText) && !LocalText.IsEmpty())
	{
		UploadLocalSave(*this, LocalText, LocalUploadedText);
		return;
	}
	SetStatus(AccountReadyText, UiGreen);
}

void AFuzzleHUD::ShowCloudStatus(const FString& Message, bool bIsError)
{
	SetStatus(Message, bIsError ? UiOrange : UiGreen);
}
