# Unity builds: the .cpp files of a target are compiled in batches, each batch one translation unit that
# includes its files one after the other, so the Qt, QCoro, Boost.JSON and standard headers they share
# are parsed and instantiated once a batch instead of once a file.
#
# Batches follow folders (app/screens/crm, tests/networks, ...): a file joins the batch of its feature
# folder, in the order of its path, at most ZELTO_UNITY_FILES_PER_BATCH files a batch. A file added to one
# folder therefore moves files of that folder only, never those of another feature.
#
# Files of one batch share one translation unit: two of them that define the same name in an anonymous
# namespace (or as `static`) fail with "redefinition of ..." in a file included from
# `.../Unity/unity_<folder>_<n>_cxx.cxx`. Give the helpers distinct names, or list both files with that
# name in ZELTO_UNITY_APART below: files that list the same name never share a batch (each such file
# joins the emptiest batch of its folder that has none of its names, or opens a batch of its own). A file
# that cannot join any batch (a `using namespace` at file scope that makes names of the next files
# ambiguous) goes into ZELTO_UNITY_SKIP by path from the repository's root: it is compiled on its own.
# Files with their own compile options, definitions or include directories are compiled on their own by
# CMake already. `-DZELTO_UNITY_BUILD=OFF` compiles every file on its own (e.g. to check that each
# includes what it uses).

option(ZELTO_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
# 16 files a batch: against 8, the headers a folder's files share are parsed, and their inline code
# generated, half as often (README, Performance: what a clean build costs).
set(ZELTO_UNITY_FILES_PER_BATCH 16 CACHE STRING "Most .cpp files a unity batch holds")
set(ZELTO_UNITY_MIN_FOLDER 4)

# Files compiled on their own, by path from the repository's root, one a line.
set(ZELTO_UNITY_SKIP
    bench/reminders_replan_bench.cpp
    app/screens/crm/dashboard/desktop_dashboard.cpp
    app/screens/home/desktop/desktop_home_page.cpp
    app/screens/workspace/mobile/provider_dashboard_screen.cpp
    tests/models/projects/project_record_test.cpp
    tests/screens/crm/tasks/tasks_page_test.cpp
    tests/screens/service_requests/service_centre_screen_test.cpp
    tests/services/home_widgets_test.cpp
)

# Files that define a file-local name (in an anonymous namespace, or `static`) that another file of their
# target defines too: the path, then those names. Two files that list the same name never share a batch.
set(ZELTO_UNITY_APART
    "app/components/add_item_dialogs.cpp copy"
    "app/components/home/home_section_spacing.cpp keyOf"
    "app/kivo/forms/editor_form_kit.cpp copy"
    "app/kivo/foundation/kivo_strings.cpp arabic english"
    "app/kivo/map/marker_images.cpp labelFont"
    "app/kivo/pages/status_pill.cpp kGap pillFont"
    "app/kivo/pages/virtual_card_delegate.cpp fontOf kRadius mirrored"
    "app/models/deals/booking_kyc.cpp jsonText"
    "app/networks/pemqa_marketplace_api.cpp send"
    "app/networks/rest_apis.cpp caches encoded showToast"
    "app/networks/rest_apis_dashboards.cpp Caches caches"
    "app/networks/rest_apis_deals.cpp clearBusyFlag kPageSize showToast"
    "app/networks/rest_apis_kyc.cpp jsonText"
    "app/networks/rest_apis_lead_store.cpp send"
    "app/networks/rest_apis_lookups.cpp clearBusyFlag kPageSize"
    "app/networks/rest_apis_registration.cpp encoded"
    "app/networks/rest_apis_wallet.cpp Caches caches clearBusyFlag kPageSize"
    "app/screens/about/about_us_screen.cpp withDefaults"
    "app/screens/auth/access_screen.cpp textLabel"
    "app/screens/auth/change_password.cpp panel withClose"
    "app/screens/auth/change_password_state.cpp copy failureText"
    "app/screens/auth/contact_code_step.cpp copy kCodeLength"
    "app/screens/auth/contact_code_step_view.cpp onSurface"
    "app/screens/auth/forgot_password_state.cpp configuredDemoEmails failureText"
    "app/screens/auth/kit/auth_layout_kit.cpp onSurface"
    "app/screens/auth/onboarding_overlay_cards.cpp fontOf text"
    "app/screens/auth/profile_edit.cpp pick saveForm start withClose"
    "app/screens/auth/profile_edit_state.cpp copy preferences"
    "app/screens/auth/sign_in_screen.cpp label nothingToOpen onSurface uiText"
    "app/screens/auth/sign_in_state.cpp arabic configuredDemoEmails failureText pick preferences toast uiText utf8"
    "app/screens/auth/sign_up_access_screen.cpp copy label nothingToOpen onSurface"
    "app/screens/auth/sign_up_access_state.cpp copy countdown failureText info kMinPhoneDigits"
    "app/screens/auth/sign_up_profile_screen.cpp copy label nothingToOpen onSurface"
    "app/screens/auth/sign_up_profile_state.cpp copy countdown failureText info kCodeLength kMinPhoneDigits utf8"
    "app/screens/auth/upload_documents_screen.cpp copy kAccent label onSurface"
    "app/screens/auth/upload_documents_state.cpp alwaysYes copy failureText toast"
    "app/screens/auth/verify_provider_screen.cpp copy label onSurface"
    "app/screens/auth/verify_provider_state.cpp alwaysYes arabic copy failureText toast"
    "app/screens/crm/activity/activity_page.cpp arabic"
    "app/screens/crm/catalogue/catalogue_pickers.cpp detach"
    "app/screens/crm/dashboard/dashboard_cards.cpp column theme weighted"
    "app/screens/crm/dashboard/desktop_dashboard.cpp accentOf theme weighted"
    "app/screens/crm/deals/deals_page.cpp line"
    "app/screens/crm/follow_up/lead_follow_up_section.cpp detach glyph"
    "app/screens/crm/kit/crm_controls.cpp pillFont"
    "app/screens/crm/kit/crm_page_kit.cpp styled"
    "app/screens/crm/leads/lead_boards.cpp styled"
    "app/screens/crm/leads/lead_details.cpp styled"
    "app/screens/crm/leads/lead_widgets.cpp"
    "app/screens/crm/leads/leads_page.cpp accentOf styled"
    "app/screens/crm/projects/projects_pages.cpp detach header iconLabel"
    "app/screens/crm/sheets/google_sheets_integration_page.cpp accentOf copy detachTask panel text"
    "app/screens/crm/sheets/google_sheets_logs_page.cpp detachTask text"
    "app/screens/crm/shell/app_shell.cpp detach"
    "app/screens/crm/shell/crm_shell_widgets.cpp mirrored"
    "app/screens/crm/tools/crm_import_journal.cpp utf8"
    "app/screens/deal_case/booking_detail_screen.cpp copy loadOverNetwork pick withAlpha"
    "app/screens/deal_case/deal_case_cards.cpp"
    "app/screens/deal_case/kyc/booking_kyc_card.cpp iconLabel iconName"
    "app/screens/deal_case/kyc/booking_kyc_home_reminder.cpp"
    "app/screens/deal_case/kyc/booking_kyc_invitation_sheet.cpp"
    "app/screens/deal_case/show_name_switch.cpp copy"
    "app/screens/deal_case/stages/deal_stage_actions.cpp"
    "app/screens/deal_case/stages/deal_stage_flows.cpp"
    "app/screens/deal_case/stages/stage_sheets.cpp"
    "app/screens/deal_case/uploads/service_proof_page.cpp iconName"
    "app/screens/deal_wizard/close_deal_guide_sheet.cpp copy pick"
    "app/screens/deal_wizard/deal_confirmation_page.cpp copy pick"
    "app/screens/deal_wizard/deal_gallery_page.cpp copy kGap"
    "app/screens/deal_wizard/deal_record_detail_page.cpp copy loadOverNetwork pick"
    "app/screens/deal_wizard/deal_review_page.cpp copy pick shown"
    "app/screens/deal_wizard/deal_wizard_controls.cpp copy"
    "app/screens/deal_wizard/deal_wizard_page.cpp copy pick"
    "app/screens/deal_wizard/deal_wizard_steps.cpp copy pick"
    "app/screens/deals_list/booking_fragment.cpp copy openersStore screenShortestSide"
    "app/screens/deals_list/booking_fragment_state.cpp joined"
    "app/screens/deals_list/deal_card.cpp copy withAlpha"
    "app/screens/deals_list/deals_filter_bar.cpp copy"
    "app/screens/dynamic_blocks/dynamic_block_cards.cpp column"
    "app/screens/employee/handyman_home_fragment.cpp drive pick"
    "app/screens/employee/handyman_profile_fragment.cpp drive pick preferences"
    "app/screens/employee/reviews_earnings_screens.cpp drive header pick"
    "app/screens/home/desktop/desktop_home_state.cpp withDefaults"
    "app/screens/home/mobile/provider_home_fragment.cpp joined scrollingColumn"
    "app/screens/home/mobile/provider_home_state.cpp withDefaults"
    "app/screens/home/modules/home_module_card.cpp kRadius"
    "app/screens/home/modules/home_module_manager.cpp copy label"
    "app/screens/home/modules/home_modules_block.cpp copy"
    "app/screens/lead_store/buy_leads_ranked_page.cpp line"
    "app/screens/lead_store/buy_leads_steps.cpp"
    "app/screens/lead_store/lead_checkout_page.cpp line"
    "app/screens/lead_store/lead_ui_kit.cpp"
    "app/screens/lead_store/video/lead_purchase_video_page.cpp copy"
    "app/screens/maintenance/maintenance_screen.cpp english"
    "app/screens/notifications/notification_fragment.cpp copy keyOf openersStore withAlpha"
    "app/screens/notifications/notification_screen_state.cpp shown"
    "app/screens/profile/profile_state.cpp preferences"
    "app/screens/profile/provider_profile_fragment.cpp copy openersStore screenShortestSide"
    "app/screens/splash/signal_loader/signal_loader.cpp kAccent"
    "app/screens/team/handyman_add_update_screen.cpp State saveForm styleRole"
    "app/screens/team/handyman_add_update_state.cpp required"
    "app/screens/team/partner_team_dashboard_screen.cpp State drive start"
    "app/screens/team/partner_team_dashboard_state.cpp"
    "app/screens/team/team_access_sheet.cpp styleRole"
    "app/screens/wallet/add_bank_screen.cpp withDefaults"
    "app/screens/wallet/bank_security_otp_sheet.cpp textLabel"
    "app/screens/wallet/bank_security_otp_state.cpp withDefaults"
    "app/screens/wallet/wallet_screen.cpp scrollingColumn withDefaults"
    "app/screens/wallet/withdraw_request.cpp arabic"
    "app/screens/wallet/withdraw_state.cpp copy required"
    "app/screens/workspace/desktop/desktop_shell.cpp preferences"
    "app/screens/workspace/desktop/shell_header.cpp glyph labelFont"
    "app/screens/workspace/desktop/workspace_sidebar.cpp copy fontOf"
    "app/screens/workspace/mobile/provider_dashboard_screen.cpp copy start"
    "app/screens/workspace/quick_actions/quick_action_openers.cpp"
    "app/screens/workspace/quick_actions/quick_action_views.cpp copy labelFont withAlpha"
    "app/services/deal_wizard/deal_wizard_request.cpp jsonText"
    "app/services/dynamic_blocks/app_dynamic_blocks_provider.cpp failureText preferences"
    "app/services/engagement/engagement_service.cpp jsonText preferences readInt readText"
    "app/services/home_widgets/home_widget_models.cpp jsonText"
    "app/services/lead_store/buy_leads_state.cpp failureText"
    "app/services/module_controls/module_gate_service.cpp preferences"
    "app/services/startup/startup_flow.cpp preferences readBool"
    "app/shell/module_gates/module_gate_tap.cpp language"
    "app/shell/module_gates/module_gate_views.cpp copy language textLabel"
    "app/store/app_configuration_store.cpp field readBool readInt readText"
    "app/store/app_store.cpp field readBool readInt readText"
    "app/store/filter_store.cpp field"
    "app/store/time_slot_store.cpp field"
    "app/ui/app_theme/kivo_palette.cpp makeDark makeLight"
    "app/ui/app_theme/zelto_theme_tokens.cpp makeDark makeLight"
    "bench/ai_chat_bench.cpp settle percentile"
    "bench/crm_bench.cpp Unit kTyped"
    "bench/leads_page_bench.cpp kTyped settle percentile"
    "bench/lists_scroll_bench.cpp settle percentile"
    "bench/map_cluster_bench.cpp Unit"
    "bench/rest_transport_bench.cpp Unit"
    "tests/e2e/crm_leads_scale_road_test.cpp"
    "tests/e2e/fault_suite_test.cpp AppRun PrintTo hasArabicLetters runUntil screenTexts"
    "tests/e2e/startup_road_test.cpp AppRun PrintTo hasArabicLetters runUntil screenTexts"
    "tests/layers/include_direction_test.cpp checkText"
    "tests/layers/plain_text_labels_test.cpp checkText"
    "tests/locale/amount_input_test.cpp Case"
    "tests/locale/contact_addresses_test.cpp Case"
    "tests/models/account_records_test.cpp read"
    "tests/models/crm_records_test.cpp parse"
    "tests/models/deal_records_test.cpp read"
    "tests/models/deals/booking_kyc_test.cpp parse read"
    "tests/models/home_blocks/app_dynamic_block_test.cpp read"
    "tests/models/records_test.cpp read"
    "tests/networks/account_api_test.cpp failureText"
    "tests/networks/resource_api_test.cpp failureText"
    "tests/networks/routing_control_state_test.cpp Mode"
    "tests/networks/routing_failover_test.cpp Target"
    "tests/networks/routing_policy_test.cpp Mode Target"
    "tests/networks/routing_service_test.cpp Mode Target"
    "tests/networks/service_requests_api_test.cpp failureText"
    "tests/screens/crm/leads/lead_editor_state_test.cpp kNow"
    "tests/screens/crm/leads/leads_page_state_test.cpp kNow names"
    "tests/screens/crm/leads/leads_screens_test.cpp names"
    "tests/screens/crm/sheets/google_sheets_pages_test.cpp control settle"
    "tests/screens/crm/tasks/tasks_page_test.cpp"
    "tests/screens/deal_case/kyc/booking_kyc_card_test.cpp byName"
    "tests/screens/deal_case/stage_sheet_fit_test.cpp settle"
    "tests/screens/deal_case/stages/deal_stage_flows_test.cpp detailOf"
    "tests/screens/deal_case/uploads/service_proof_test.cpp byName detailOf done"
    "tests/screens/deal_wizard_extras_page_test.cpp byName done"
    "tests/screens/deal_wizard_page_test.cpp byName"
    "tests/screens/employee_workspace_test.cpp bodyOf kDashboard"
    "tests/screens/home/desktop/desktop_home_content_test.cpp S"
    "tests/screens/home/desktop/desktop_home_page_test.cpp S kDashboard"
    "tests/screens/home/mobile/provider_home_page_test.cpp kDashboard"
    "tests/screens/home/modules/home_module_layout_test.cpp K keys names"
    "tests/screens/home/modules/home_module_manager_test.cpp K names pumpUntil"
    "tests/screens/languages_screen_state_test.cpp finish observe"
    "tests/screens/lead_store/lead_store_pages_test.cpp LanguageScope control labelTexts"
    "tests/screens/onboarding_and_access_test.cpp finish observe"
    "tests/screens/profile_page_test.cpp keys"
    "tests/screens/service_requests/service_centre_screen_test.cpp settle"
    "tests/screens/splash_screen_test.cpp pumpUntil settle"
    "tests/screens/storage_failure_screen_test.cpp LanguageScope labelTexts pumpUntil"
    "tests/screens/team_command_centre_test.cpp bodyOf"
    "tests/screens/wallet_transaction_test.cpp kPrice"
    "tests/screens/withdraw_request_test.cpp kPrice"
    "tests/screens/workspace/desktop_shell_widget_test.cpp pumpUntil"
    "tests/screens/workspace_mobile_dashboard_test.cpp settle"
    "tests/screens/workspace/service_registry_test.cpp pumpUntil"
    "tests/screens/workspace_quick_actions_test.cpp done settle"
    "tests/services/deal_wizard_extras_test.cpp collaborators wait wire"
    "tests/services/deal_wizard_test.cpp collaborators keysOf wait wire"
    "tests/services/engagement_policy_test.cpp keysOf"
    "tests/ui/theme_application_test.cpp settle"
    "tests/ui/widgets_test.cpp settle"
    "tools/demo_backend/demo_backend.cpp idOf lower nowText textOf"
    "tools/demo_backend/demo_blocks.cpp reply"
    "tools/demo_backend/demo_catalogue.cpp reply"
    "tools/demo_backend/demo_crm.cpp"
    "tools/demo_backend/demo_deal_cases.cpp bodyOf findById now refused reply textOf wholeOf"
    "tools/demo_backend/demo_engagement.cpp bodyOf reply"
    "tools/demo_backend/demo_finance.cpp bodyOf commissionOf numberOf realOf refused reply textOf wholeOf"
    "tools/demo_backend/demo_home.cpp isoAgo refused reply"
    "tools/demo_backend/demo_kyc.cpp bodyOf reply"
    "tools/demo_backend/demo_lead_store.cpp jsonBody page refused reply"
    "tools/demo_backend/demo_profile.cpp jsonBody kPageSize refused reply"
    "tools/demo_backend/demo_records.cpp bodyOf findById kPageSize now ok page refused reply wholeOf"
    "tools/demo_backend/demo_seed.cpp"
    "tools/demo_backend/demo_sheets.cpp isoAgo ok refused reply"
    "tools/demo_backend/demo_signup.cpp lower nowText refused reply textOf wholeOf"
    "tools/demo_backend/demo_team.cpp isoAgo jsonBody refused reply"
    "tools/demo_backend/demo_wallet.cpp idOf jsonBody refused reply textOf"
    "tools/demo_backend/demo_wizard.cpp findById refused reply"
    "tools/http_stub/stub_server.cpp"
)

# zelto_unity_build(<target>...): batch the .cpp sources of each target by folder.
function(zelto_unity_build)
    if(NOT ZELTO_UNITY_BUILD)
        return()
    endif()
    foreach(entry IN LISTS ZELTO_UNITY_APART)
        string(REGEX REPLACE "[ \t\n]+" ";" words "${entry}")
        list(POP_FRONT words path)
        set("apart_names_${path}" ${words})
    endforeach()
    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(files)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.cpp$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
            cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE rel)
            if(rel IN_LIST ZELTO_UNITY_SKIP)
                set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
                    SKIP_UNITY_BUILD_INCLUSION ON)
                continue()
            endif()
            list(APPEND files "${rel}|${source}")
        endforeach()
        list(SORT files)
        # A file's feature folder: the first three components of its folder (app/screens/crm) when that
        # folder holds at least ZELTO_UNITY_MIN_FOLDER of the target's files, else the first two
        # (app/kivo), so that small folders share batches.
        set(keys)
        foreach(entry IN LISTS files)
            string(REPLACE "|" ";" parts "${entry}")
            list(GET parts 0 rel)
            cmake_path(GET rel PARENT_PATH folder)
            string(REPLACE "/" ";" components "${folder}")
            list(SUBLIST components 0 2 area)
            list(SUBLIST components 0 3 components)
            string(JOIN "_" key ${components})
            string(JOIN "_" area_key ${area})
            list(APPEND keys "${key}|${area_key}")
            if(NOT DEFINED "files_in_${target}_${key}")
                set("files_in_${target}_${key}" 0)
            endif()
            math(EXPR "files_in_${target}_${key}" "${files_in_${target}_${key}} + 1")
        endforeach()
        # First the files without names of ZELTO_UNITY_APART, in path order, ZELTO_UNITY_FILES_PER_BATCH a
        # batch; then each file with such names joins the emptiest batch of its folder that holds none
        # of its names, or opens a batch of its own.
        foreach(pass normal apart)
            set(index -1)
            foreach(entry IN LISTS files)
                math(EXPR index "${index} + 1")
                string(REPLACE "|" ";" parts "${entry}")
                list(GET parts 0 rel)
                list(GET parts 1 source)
                if(DEFINED "apart_names_${rel}")
                    set(names ${apart_names_${rel}})
                    if(pass STREQUAL "normal")
                        continue()
                    endif()
                elseif(pass STREQUAL "apart")
                    continue()
                endif()
                list(GET keys ${index} both)
                string(REPLACE "|" ";" both "${both}")
                list(GET both 0 key)
                if(files_in_${target}_${key} LESS ZELTO_UNITY_MIN_FOLDER)
                    list(GET both 1 key)
                endif()
                set(slot "${target}_${key}")
                if(NOT DEFINED "batches_${slot}")
                    set("batches_${slot}" 0)
                    set("placed_${slot}" 0)
                endif()
                if(pass STREQUAL "normal")
                    math(EXPR batch "${placed_${slot}} / ${ZELTO_UNITY_FILES_PER_BATCH}")
                    math(EXPR "placed_${slot}" "${placed_${slot}} + 1")
                    math(EXPR "batches_${slot}" "${batch} + 1")
                    if(NOT DEFINED "count_${slot}_${batch}")
                        set("count_${slot}_${batch}" 0)
                    endif()
                    math(EXPR "count_${slot}_${batch}" "${count_${slot}_${batch}} + 1")
                else()
                    set(batch "")
                    set(fewest "")
                    set(candidates)
                    if(batches_${slot} GREATER 0)
                        math(EXPR last "${batches_${slot}} - 1")
                        foreach(candidate RANGE 0 ${last})
                            list(APPEND candidates ${candidate})
                        endforeach()
                    endif()
                    foreach(candidate IN LISTS candidates)
                        set(taken OFF)
                        foreach(name IN LISTS names)
                            if(name IN_LIST "names_${slot}_${candidate}")
                                set(taken ON)
                            endif()
                        endforeach()
                        if(NOT taken AND (fewest STREQUAL "" OR count_${slot}_${candidate} LESS fewest))
                            set(batch ${candidate})
                            set(fewest ${count_${slot}_${candidate}})
                        endif()
                    endforeach()
                    if(batch STREQUAL "")
                        set(batch ${batches_${slot}})
                        math(EXPR "batches_${slot}" "${batch} + 1")
                        set("count_${slot}_${batch}" 0)
                    endif()
                    math(EXPR "count_${slot}_${batch}" "${count_${slot}_${batch}} + 1")
                    list(APPEND "names_${slot}_${batch}" ${names})
                endif()
                set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
                    UNITY_GROUP "${key}_${batch}")
            endforeach()
        endforeach()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endforeach()
endfunction()
