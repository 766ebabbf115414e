// The cloud client's state. Talking to the service comes with the cloud sync; until
// then the client stays signed out and every request is a no-op.
#include "cloud/FuzzleCloudClient.h"

FFuzzleCloudClient::FFuzzleCloudClient()
	: AliveFlag(std::make_shared<bool>(true))
{
}

FFuzzleCloudClient::~FFuzzleCloudClient()
{
	*AliveFlag = false;
}

void FFuzzleCloudClient::Init() {}
void FFuzzleCloudClient::FetchSave(bool bUserInitiated) {}
void FFuzzleCloudClient::UploadSave(const FString& SaveText) {}
void FFuzzleCloudClient::QueueUpload(const FString& SaveText) {}
void FFuzzleCloudClient::Tick(float DeltaSeconds) {}

void FFuzzleCloudClient::ReportStatus(const FString& Message, bool bIsError)
{
	if (OnStatus)
	{
		OnStatus(Message, bIsError);
	}
}

void FFuzzleCloudClient::StartLink() {}
void FFuzzleCloudClient::Poll() {}
void FFuzzleCloudClient::OpenVerifyUrl() {}
void FFuzzleCloudClient::ResetLink() {}
void FFuzzleCloudClient::SignOut() {}
void FFuzzleCloudClient::LoadAuth() {}
void FFuzzleCloudClient::SaveAuth() {}
void FFuzzleCloudClient::ClearAuth() {}
