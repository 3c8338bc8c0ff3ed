// The back end's role-and-permission flags: one row per flag, in declaration (and dump) order.
#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// X(flag, SetterSuffix, "json key", Family). The setter is "set" + SetterSuffix (the sub-category
// setters spell "Subcategory" with a lower-case c).
#define ZELTO_ROLE_FLAGS(X)                                                                        \
    X(role, Role, "role", Roles)                                                                   \
    X(roleAdd, RoleAdd, "role_add", Roles)                                                         \
    X(roleList, RoleList, "role_list", Roles)                                                      \
    X(permission, Permission, "permission", Permissions)                                           \
    X(permissionAdd, PermissionAdd, "permission_add", Permissions)                                 \
    X(permissionList, PermissionList, "permission_list", Permissions)                              \
    X(category, Category, "category", Categories)                                                  \
    X(categoryAdd, CategoryAdd, "category_add", Categories)                                        \
    X(categoryList, CategoryList, "category_list", Categories)                                     \
    X(categoryEdit, CategoryEdit, "category_edit", Categories)                                     \
    X(categoryDelete, CategoryDelete, "category_delete", Categories)                               \
    X(service, Service, "service", Services)                                                       \
    X(serviceAdd, ServiceAdd, "service_add", Services)                                             \
    X(serviceList, ServiceList, "service_list", Services)                                          \
    X(serviceEdit, ServiceEdit, "service_edit", Services)                                          \
    X(serviceDelete, ServiceDelete, "service_delete", Services)                                    \
    X(provider, Provider, "provider", Providers)                                                   \
    X(providerAdd, ProviderAdd, "provider_add", Providers)                                         \
    X(providerList, ProviderList, "provider_list", Providers)                                      \
    X(providerEdit, ProviderEdit, "provider_edit", Providers)                                      \
    X(providerDelete, ProviderDelete, "provider_delete", Providers)                                \
    X(handyman, Handyman, "handyman", Handymen)                                                    \
    X(handymanList, HandymanList, "handyman_list", Handymen)                                       \
    X(handymanAdd, HandymanAdd, "handyman_add", Handymen)                                          \
    X(handymanEdit, HandymanEdit, "handyman_edit", Handymen)                                       \
    X(handymanDelete, HandymanDelete, "handyman_delete", Handymen)                                 \
    X(booking, Booking, "booking", Bookings)                                                       \
    X(bookingList, BookingList, "booking_list", Bookings)                                          \
    X(bookingEdit, BookingEdit, "booking_edit", Bookings)                                          \
    X(bookingDelete, BookingDelete, "booking_delete", Bookings)                                    \
    X(bookingView, BookingView, "booking_view", Bookings)                                          \
    X(payment, Payment, "payment", Payments)                                                       \
    X(paymentList, PaymentList, "payment_list", Payments)                                          \
    X(user, User, "user", Users)                                                                   \
    X(userList, UserList, "user_list", Users)                                                      \
    X(userView, UserView, "user_view", Users)                                                      \
    X(userDelete, UserDelete, "user_delete", Users)                                                \
    X(providerType, ProviderType, "providertype", ProviderTypes)                                   \
    X(providerTypeList, ProviderTypeList, "providertype_list", ProviderTypes)                      \
    X(providerTypeAdd, ProviderTypeAdd, "providertype_add", ProviderTypes)                         \
    X(providerTypeEdit, ProviderTypeEdit, "providertype_edit", ProviderTypes)                      \
    X(providerTypeDelete, ProviderTypeDelete, "providertype_delete", ProviderTypes)                \
    X(coupon, Coupon, "coupon", Coupons)                                                           \
    X(couponList, CouponList, "coupon_list", Coupons)                                              \
    X(couponAdd, CouponAdd, "coupon_add", Coupons)                                                 \
    X(couponEdit, CouponEdit, "coupon_edit", Coupons)                                              \
    X(couponDelete, CouponDelete, "coupon_delete", Coupons)                                        \
    X(slider, Slider, "slider", Sliders)                                                           \
    X(sliderList, SliderList, "slider_list", Sliders)                                              \
    X(sliderAdd, SliderAdd, "slider_add", Sliders)                                                 \
    X(sliderEdit, SliderEdit, "slider_edit", Sliders)                                              \
    X(sliderDelete, SliderDelete, "slider_delete", Sliders)                                        \
    X(providerAddress, ProviderAddress, "provider_address", ProviderAddresses)                     \
    X(providerAddressList, ProviderAddressList, "provideraddress_list", ProviderAddresses)         \
    X(providerAddressAdd, ProviderAddressAdd, "provideraddress_add", ProviderAddresses)            \
    X(providerAddressEdit, ProviderAddressEdit, "provideraddress_edit", ProviderAddresses)         \
    X(providerAddressDelete, ProviderAddressDelete, "provideraddress_delete", ProviderAddresses)   \
    X(document, Document, "document", Documents)                                                   \
    X(documentList, DocumentList, "document_list", Documents)                                      \
    X(documentAdd, DocumentAdd, "document_add", Documents)                                         \
    X(documentEdit, DocumentEdit, "document_edit", Documents)                                      \
    X(documentDelete, DocumentDelete, "document_delete", Documents)                                \
    X(handymanPayout, HandymanPayout, "handyman_payout", Payouts)                                  \
    X(serviceFAQ, ServiceFAQ, "servicefaq", ServiceFaqs)                                           \
    X(serviceFAQAdd, ServiceFAQAdd, "servicefaq_add", ServiceFaqs)                                 \
    X(serviceFAQEdit, ServiceFAQEdit, "servicefaq_edit", ServiceFaqs)                              \
    X(serviceFAQDelete, ServiceFAQDelete, "servicefaq_delete", ServiceFaqs)                        \
    X(serviceFAQList, ServiceFAQList, "servicefaq_list", ServiceFaqs)                              \
    X(userAdd, UserAdd, "user_add", Users)                                                         \
    X(userEdit, UserEdit, "user_edit", Users)                                                      \
    X(subCategory, Subcategory, "subcategory", SubCategories)                                      \
    X(subCategoryAdd, SubcategoryAdd, "subcategory_add", SubCategories)                            \
    X(subCategoryEdit, SubcategoryEdit, "subcategory_edit", SubCategories)                         \
    X(subCategoryDelete, SubcategoryDelete, "subcategory_delete", SubCategories)                   \
    X(subCategoryList, SubcategoryList, "subcategory_list", SubCategories)                         \
    X(handymanType, HandymanType, "handymantype", HandymanTypes)                                   \
    X(handymanTypeList, HandymanTypeList, "handymantype_list", HandymanTypes)                      \
    X(handymanTypeAdd, HandymanTypeAdd, "handymantype_add", HandymanTypes)                         \
    X(handymanTypeEdit, HandymanTypeEdit, "handymantype_edit", HandymanTypes)                      \
    X(handymanTypeDelete, HandymanTypeDelete, "handymantype_delete", HandymanTypes)                \
    X(postJob, PostJob, "postjob", PostJobs)                                                       \
    X(postJobList, PostJobList, "postjob_list", PostJobs)                                          \
    X(servicePackage, ServicePackage, "servicepackage", ServicePackages)                           \
    X(servicePackageAdd, ServicePackageAdd, "servicepackage_add", ServicePackages)                 \
    X(servicePackageEdit, ServicePackageEdit, "servicepackage_edit", ServicePackages)              \
    X(servicePackageDelete, ServicePackageDelete, "servicepackage_delete", ServicePackages)        \
    X(servicePackageList, ServicePackageList, "servicepackage_list", ServicePackages)              \
    X(refundAndCancellationPolicy, RefundAndCancellationPolicy, "refund_and_cancellation_policy",  \
      RefundPolicy)                                                                                \
    X(blog, Blog, "blog", Blogs)                                                                   \
    X(blogAdd, BlogAdd, "blog_add", Blogs)                                                         \
    X(blogEdit, BlogEdit, "blog_edit", Blogs)                                                      \
    X(blogDelete, BlogDelete, "blog_delete", Blogs)                                                \
    X(blogList, BlogList, "blog_list", Blogs)                                                      \
    X(serviceAddOn, ServiceAddOn, "service_add_on", ServiceAddOns)                                 \
    X(serviceAddOnAdd, ServiceAddOnAdd, "service_add_on_add", ServiceAddOns)                       \
    X(serviceAddOnEdit, ServiceAddOnEdit, "service_add_on_edit", ServiceAddOns)                    \
    X(serviceAddOnDelete, ServiceAddOnDelete, "service_add_on_delete", ServiceAddOns)              \
    X(serviceAddOnList, ServiceAddOnList, "service_add_on_list", ServiceAddOns)                    \
    X(frontendSetting, FrontendSetting, "frontend_setting", FrontendSettings)                      \
    X(frontendSettingList, FrontendSettingList, "frontendsetting_list", FrontendSettings)          \
    X(bank, Bank, "bank", Banks)                                                                   \
    X(bankAdd, BankAdd, "bank_add", Banks)                                                         \
    X(bankEdit, BankEdit, "bank_edit", Banks)                                                      \
    X(bankDelete, BankDelete, "bank_delete", Banks)                                                \
    X(bankList, BankList, "bank_list", Banks)                                                      \
    X(tax, Tax, "tax", Taxes)                                                                      \
    X(taxAdd, TaxAdd, "tax_add", Taxes)                                                            \
    X(taxEdit, TaxEdit, "tax_edit", Taxes)                                                         \
    X(taxDelete, TaxDelete, "tax_delete", Taxes)                                                   \
    X(taxList, TaxList, "tax_list", Taxes)                                                         \
    X(earning, Earning, "earning", Earnings)                                                       \
    X(earningList, EarningList, "earning_list", Earnings)                                          \
    X(wallet, Wallet, "wallet", Wallets)                                                           \
    X(walletAdd, WalletAdd, "wallet_add", Wallets)                                                 \
    X(walletEdit, WalletEdit, "wallet_edit", Wallets)                                              \
    X(walletDelete, WalletDelete, "wallet_delete", Wallets)                                        \
    X(walletList, WalletList, "wallet_list", Wallets)                                              \
    X(userRating, UserRating, "userrating", Ratings)                                               \
    X(userRatingList, UserRatingList, "userrating_list", Ratings)                                  \
    X(handymanRating, HandymanRating, "handymanrating", Ratings)                                   \
    X(handymanRatingList, HandymanRatingList, "handymanrating_list", Ratings)                      \
    X(providerPayout, ProviderPayout, "provider_payout", Payouts)                                  \
    X(userServiceList, UserServiceList, "userservice_list", AccountAndSystem)                      \
    X(systemSetting, SystemSetting, "system_setting", AccountAndSystem)                            \
    X(providerChangePassword, ProviderChangePassword, "provider_changepassword", AccountAndSystem) \
    X(dataDeletionRequest, DataDeletionRequest, "data_deletion_request", AccountAndSystem)         \
    X(helpDesk, HelpDesk, "helpdesk", HelpDesks)                                                   \
    X(helpDeskAdd, HelpDeskAdd, "helpdesk_add", HelpDesks)                                         \
    X(helpDeskEdit, HelpDeskEdit, "helpdesk_edit", HelpDesks)                                      \
    X(helpDeskList, HelpDeskList, "helpdesk_list", HelpDesks)                                      \
    X(pendingProvider, PendingProvider, "pending_provider", PendingAccounts)                       \
    X(pendingHandyman, PendingHandyman, "pending_handyman", PendingAccounts)                       \
    X(pages, Pages, "pages", PageLinks)                                                            \
    X(helpAndSupport, HelpAndSupport, "Help_and_support", PageLinks)                               \
    X(termCondition, TermCondition, "terms_condition", PageLinks)                                  \
    X(privacyPolicy, PrivacyPolicy, "privacy_policy", PageLinks)                                   \
    X(providerDocument, ProviderDocument, "provider_document", ProviderDocuments)                  \
    X(providerDocumentList, ProviderDocumentList, "providerdocument_list", ProviderDocuments)      \
    X(providerDocumentAdd, ProviderDocumentAdd, "providerdocument_add", ProviderDocuments)         \
    X(providerDocumentEdit, ProviderDocumentEdit, "providerdocument_edit", ProviderDocuments)      \
    X(providerDocumentDelete, ProviderDocumentDelete, "providerdocument_delete", ProviderDocuments)

enum class RoleFlag : int {
#define ZELTO_ROLE_FLAG_ENUM(flag, Setter, key, family) flag,
    ZELTO_ROLE_FLAGS(ZELTO_ROLE_FLAG_ENUM)
#undef ZELTO_ROLE_FLAG_ENUM
};

namespace role_flags {

inline constexpr std::size_t kCount = 0
#define ZELTO_ROLE_FLAG_COUNT(flag, Setter, key, family) +1
    ZELTO_ROLE_FLAGS(ZELTO_ROLE_FLAG_COUNT)
#undef ZELTO_ROLE_FLAG_COUNT
    ;

[[nodiscard]] constexpr std::size_t index(RoleFlag flag) {
    return static_cast<std::size_t>(flag);
}

// The store's field name ("bankAdd").
[[nodiscard]] QString name(RoleFlag flag);
// The setter's name ("setBankAdd"; "setSubcategory" for `subCategory`).
[[nodiscard]] QString setterName(RoleFlag flag);
// The key read from "role_and_permission" ("bank_add", "Help_and_support").
[[nodiscard]] QString jsonKey(RoleFlag flag);
// The preference key: the JSON key in upper case, "PERMISSION_…" for the three page links.
[[nodiscard]] QString preferenceKey(RoleFlag flag);
// The key the model writes: the field name in lower snake case ("FAQ" one word), the JSON key itself
// for the three page links.
[[nodiscard]] QString writtenKey(RoleFlag flag);
// The three page links read a missing or null value as 0.
[[nodiscard]] bool readsNullAsZero(RoleFlag flag);
// Every flag in declaration order.
[[nodiscard]] const std::vector<RoleFlag>& all();
// The order in which applying a configuration sets the flags, family by family.
[[nodiscard]] const std::vector<RoleFlag>& applyOrder();

}  // namespace role_flags
