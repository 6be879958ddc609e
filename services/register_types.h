#pragma once

// Makes the services' behaviours known to data files (BannerAd, InterstitialAdComponent).
// Call once at start; calling again does no harm.
void RegisterServicesTypes();
