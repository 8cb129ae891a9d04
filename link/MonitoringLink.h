#pragma once
// The link whose monitor loop the online windows feed, read and queue writes on.

class LinkSharedState;

// The serial link when it is busy, else the USB link when it is; null when neither is.
LinkSharedState *monitoringLink();
