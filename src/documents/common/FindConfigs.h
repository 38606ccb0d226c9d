/*
 * Each function hands out a constant reference to one document type's Find settings; FindWindow
 * and FindListModel store such a reference instead of a copy, so the object behind it has to
 * outlive them.
 */
#pragma once

#include "documents/common/FindConfig.h"

// The Find window of each document type, as a table.
namespace FindConfigs {
const FindConfig& saleInvoices();
const FindConfig& purchaseBills();
const FindConfig& saleReturns();
const FindConfig& purchaseReturns();
const FindConfig& bankReceipts();
const FindConfig& bankPayments();
const FindConfig& cashReceipts();
const FindConfig& cashPayments();
const FindConfig& generalJournal();
const FindConfig& addAdjustments();
const FindConfig& reduceAdjustments();
const FindConfig& transfers();
const FindConfig& saleOrders();
const FindConfig& deliveryChallans();
const FindConfig& purchaseOrders();
} // namespace FindConfigs
