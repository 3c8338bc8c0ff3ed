# Unity builds: the .cpp files of a target are compiled in batches, each batch one translation unit that
# includes its files one after the other, so the Qt, QCoro, Boost.JSON and standard headers they share
# are parsed and instantiated once a batch instead of once a file.
#
# Batches follow folders (app/screens/crm, tests/networks, ...): a file joins the batch of its feature
# folder, in the order of its path, at most ZELTO_UNITY_BATCH_SIZE files a batch. A file added to one
# folder therefore moves files of that folder only, never those of another feature.
#
# Files of one batch share one translation unit: two of them that define the same name in an anonymous
# namespace (or as `static`) fail with "redefinition of ..." in a file included from
# `.../Unity/unity_<folder>_<n>_cxx.cxx`. Give the helpers distinct names, or add the file's path (from
# the repository's root) to ZELTO_UNITY_SKIP below: it is then compiled on its own. Files with their own
# compile options, definitions or include directories are compiled on their own by CMake already.
# `-DZELTO_UNITY_BUILD=OFF` compiles every file on its own (e.g. to check that each includes what it uses).

option(ZELTO_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(ZELTO_UNITY_BATCH_SIZE 8 CACHE STRING "Most .cpp files a unity batch holds")
set(ZELTO_UNITY_MIN_FOLDER 4)

# Files compiled on their own, by path from the repository's root, one a line.
set(ZELTO_UNITY_SKIP
    tests/e2e/crm_leads_scale_road_test.cpp
    app/networks/rest_apis_dashboards.cpp
    app/networks/rest_apis_deals.cpp
    app/networks/rest_apis_lookups.cpp
    app/networks/rest_apis_registration.cpp
    app/networks/rest_apis_wallet.cpp
    app/screens/auth/forgot_password_state.cpp
    app/screens/auth/sign_in_state.cpp
    app/screens/auth/sign_up_access_screen.cpp
    app/screens/auth/sign_up_access_state.cpp
    app/screens/auth/sign_up_profile_screen.cpp
    app/screens/auth/sign_up_profile_state.cpp
    app/screens/auth/upload_documents_screen.cpp
    app/screens/auth/verify_provider_screen.cpp
    app/screens/auth/verify_provider_state.cpp
    app/screens/crm/dashboard/desktop_dashboard.cpp
    app/screens/crm/leads/lead_boards.cpp
    app/screens/crm/leads/lead_details.cpp
    app/screens/crm/leads/lead_widgets.cpp
    app/screens/crm/leads/leads_page.cpp
    app/screens/crm/projects/projects_pages.cpp
    app/screens/crm/sheets/google_sheets_logs_page.cpp
    app/screens/crm/shell/app_shell.cpp
    app/screens/deal_case/deal_case_cards.cpp
    app/screens/deal_case/kyc/booking_kyc_card.cpp
    app/screens/deal_case/kyc/booking_kyc_home_reminder.cpp
    app/screens/deal_case/kyc/booking_kyc_invitation_sheet.cpp
    app/screens/deal_case/stages/deal_stage_actions.cpp
    app/screens/deal_case/stages/deal_stage_flows.cpp
    app/screens/deal_case/stages/stage_sheets.cpp
    app/screens/deal_wizard/deal_confirmation_page.cpp
    app/screens/deal_wizard/deal_record_detail_page.cpp
    app/screens/deal_wizard/deal_review_page.cpp
    app/screens/deal_wizard/deal_wizard_page.cpp
    app/screens/deal_wizard/deal_wizard_steps.cpp
    app/screens/employee/handyman_profile_fragment.cpp
    app/screens/employee/reviews_earnings_screens.cpp
    app/screens/home/desktop/desktop_home_page.cpp
    app/screens/home/modules/home_modules_block.cpp
    app/screens/lead_store/buy_leads_steps.cpp
    app/screens/lead_store/lead_checkout_page.cpp
    app/screens/lead_store/lead_ui_kit.cpp
    app/screens/team/partner_team_dashboard_screen.cpp
    app/screens/team/partner_team_dashboard_state.cpp
    app/screens/team/team_access_sheet.cpp
    app/screens/wallet/bank_security_otp_state.cpp
    app/screens/workspace/mobile/provider_dashboard_screen.cpp
    app/screens/workspace/quick_actions/quick_action_openers.cpp
    app/screens/workspace/quick_actions/quick_action_views.cpp
    app/services/engagement/engagement_service.cpp
    app/services/home_widgets/home_widget_models.cpp
    app/services/lead_store/buy_leads_state.cpp
    app/shell/module_gates/module_gate_views.cpp
    app/store/app_configuration_store.cpp
    app/store/app_store.cpp
    app/store/filter_store.cpp
    app/ui/app_theme/zelto_theme_tokens.cpp
    bench/leads_page_bench.cpp
    tests/layers/plain_text_labels_test.cpp
    tests/locale/contact_addresses_test.cpp
    tests/models/deal_records_test.cpp
    tests/models/deals/booking_kyc_test.cpp
    tests/models/home_blocks/app_dynamic_block_test.cpp
    tests/models/records_test.cpp
    tests/networks/routing_policy_test.cpp
    tests/networks/routing_service_test.cpp
    tests/screens/crm/leads/leads_page_state_test.cpp
    tests/screens/crm/tasks/tasks_page_test.cpp
    tests/screens/deal_case/uploads/service_proof_test.cpp
    tests/screens/deal_wizard_page_test.cpp
    tests/screens/home/desktop/desktop_home_page_test.cpp
    tests/screens/home/mobile/provider_home_page_test.cpp
    tests/screens/home/modules/home_module_manager_test.cpp
    tests/screens/onboarding_and_access_test.cpp
    tests/screens/withdraw_request_test.cpp
    tests/services/engagement_policy_test.cpp
    tests/services/home_widgets_test.cpp
    tests/ui/widgets_test.cpp
    tools/demo_backend/demo_blocks.cpp
    tools/demo_backend/demo_catalogue.cpp
    tools/demo_backend/demo_crm.cpp
    tools/demo_backend/demo_deal_cases.cpp
    tools/demo_backend/demo_engagement.cpp
    tools/demo_backend/demo_home.cpp
    tools/demo_backend/demo_kyc.cpp
    tools/demo_backend/demo_lead_store.cpp
    tools/demo_backend/demo_profile.cpp
    tools/demo_backend/demo_seed.cpp
    tools/demo_backend/demo_sheets.cpp
    tools/demo_backend/demo_signup.cpp
    tools/demo_backend/demo_team.cpp
    tools/demo_backend/demo_wallet.cpp
    tools/demo_backend/demo_wizard.cpp
    tools/http_stub/stub_server.cpp
)

# zelto_unity_build(<target>...): batch the .cpp sources of each target by folder.
function(zelto_unity_build)
    if(NOT ZELTO_UNITY_BUILD)
        return()
    endif()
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
        set(index 0)
        foreach(entry IN LISTS files)
            string(REPLACE "|" ";" parts "${entry}")
            list(GET parts 1 source)
            list(GET keys ${index} both)
            math(EXPR index "${index} + 1")
            string(REPLACE "|" ";" both "${both}")
            list(GET both 0 key)
            if(files_in_${target}_${key} LESS ZELTO_UNITY_MIN_FOLDER)
                list(GET both 1 key)
            endif()
            if(NOT DEFINED "placed_in_${target}_${key}")
                set("placed_in_${target}_${key}" 0)
            endif()
            math(EXPR batch "${placed_in_${target}_${key}} / ${ZELTO_UNITY_BATCH_SIZE}")
            math(EXPR "placed_in_${target}_${key}" "${placed_in_${target}_${key}} + 1")
            set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
                UNITY_GROUP "${key}_${batch}")
        endforeach()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endforeach()
endfunction()
