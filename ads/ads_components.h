#pragma once
// Registers the advertising and cross-promotion component classes under their names.
namespace ads {
void registerAdsComponents();
}
